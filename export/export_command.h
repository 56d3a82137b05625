// The export command below the window: the sheet layout of the two grids,
// the file it goes to, and the lock test before it. The window's button runs
// RunExport, shows kInUseMessage when it answers kInUse, and afterwards offers
// to open the user's formatted workbook at WorkbookPath.
//
// Sheet layout (zero-based sheet rows and columns; sheet row 0 and column 0
// stay empty): grid cell (c, r) of grid goes to sheet column c + 1, row r + 1;
// one sheet row stays empty; cell (c, r) of totals goes to column c + 1, row
// R + r + 2, R being grid's row count. Both grids go column by column, top to
// bottom, every cell one record: BOF, 39 x R roster records, 224 totals
// records, EOF.
#pragma once

#include <string>

#include "core/roster_model.h"
#include "export/biff_writer.h"

namespace rotab {

inline constexpr char kExportFileName[] = "tmp.xls";
inline constexpr char kWorkbookFileName[] = "frm.xls";

// Shown, with the error icon and one OK button, when "tmp.xls" is held by
// another program. The ten trailing blanks belong to the message.
inline constexpr char kInUseMessage[] = "保存できません          ";
inline constexpr char kInUseCaption[] = "エラー";

// The program directory (long form, trailing separator) + "tmp.xls".
std::string ExportPath(const std::string& program_dir);
// The program directory + "frm.xls": the user's own workbook, never written.
std::string WorkbookPath(const std::string& program_dir);

// Writes the whole sheet of both grids to `out`. Headers lose their first
// CR LF pair; day cells get one blank for mark 1 and two for mark 2; count
// cells leave as integers, or as empty texts when empty. A count text that is
// no integer raises "'%s' は整数ではありません" with the records before it written.
void WriteGridsToSheet(const Roster& roster, ByteSink& out);

// Makes the whole sheet in memory and writes it as the new content of `path`
// in one write, through a temporary file beside it that takes the name only
// when every byte reached the disk (platform::WriteFileAtOnce): a failure
// leaves the previous file byte for byte. Raises
// "ファイル "%s". %s を作成できません" when the file can't be made there, the
// system's input-output text when a write fails ("ディスクがいっぱいです" on a
// full disk), and what WriteGridsToSheet raises, before writing anything.
void ExportGridsToXls(const Roster& roster, const std::string& path);

enum class ExportResult { kWritten, kInUse };

// The export button's work: kInUse, touching nothing, when another program
// holds "tmp.xls" (platform::IsFileInUse); otherwise the export. Raises what
// ExportGridsToXls raises.
ExportResult RunExport(const Roster& roster, const std::string& program_dir);

}  // namespace rotab
