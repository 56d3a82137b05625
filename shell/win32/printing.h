// The printed pages in GDI: a printer's printable area for the page model,
// the model's draw list painted on a device context, the document around the
// pages and the system's print dialog.
#pragma once

#include <windows.h>

#include <vector>

#include "print/page_model.h"

namespace rotab {
class MainWindowModel;
}

namespace rotab::win32 {

// The printable area of a printer's device context, in its units.
PrintArea PrintAreaOf(HDC printer);

// Draws one page's items in their order on any device context.
void PaintPrintPage(HDC dc, const PrintPage& page);

// Prints the pages as one document named "勤務表". `output`: a file for
// the document instead of the printer's port, or nullptr. False when the
// printer refused the document or a page.
bool PrintDocument(HDC printer, const std::vector<PrintPage>& pages, const char* output = nullptr);

// A printer's settings turned to landscape, the paper the month is made for.
void MakeLandscape(DEVMODEA& mode);

// The system's print dialog for the default printer turned to landscape;
// what the user confirms is printed from the model's pages for the chosen
// printer's area. A document the printer refuses is reported by the model.
void RunPrintDialog(HWND owner, MainWindowModel& model);

}  // namespace rotab::win32
