// Prints a full month through the Windows program's own printing code (the
// page model drawn with GDI by shell/win32/printing.cpp) on a printer that
// writes PostScript to a file: Wine's PostScript driver on the "FILE:" port,
// added to the test prefix here. Also draws page 1 into a bitmap with the
// same code, and writes what each printed line must read, for
// win32_print.sh to compare.
//
// Usage: win32_print_check OUT_DIR PPD_FILE (Windows paths; the PPD
// describes the file printer to Wine's driver)
#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "print/page_model.h"
#include "shell/win32/printing.h"
#include "test_support/print_probes.h"
#include "test_support/print_roster.h"

namespace {

constexpr char kDriver[] = "Rotab Test PostScript";
constexpr char kPrinter[] = "Rotab File Printer";

int Fail(const char* what) {
  std::fprintf(stderr, "win32_print_check: %s failed (error %lu)\n", what, GetLastError());
  return 1;
}

bool AddFilePrinter(const std::string& ppd) {
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(ppd.c_str());
  driver.pDefaultDataType = const_cast<char*>("RAW");
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                           APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
    std::fprintf(stderr, "AddPrinterDriverEx: error %lu\n", GetLastError());
  }
  PRINTER_INFO_2A printer{};
  printer.pPrinterName = const_cast<char*>(kPrinter);
  printer.pPortName = const_cast<char*>("FILE:");
  printer.pDriverName = const_cast<char*>(kDriver);
  printer.pPrintProcessor = const_cast<char*>("WinPrint");
  printer.pDatatype = const_cast<char*>("RAW");
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (handle == nullptr && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) return false;
  if (handle != nullptr) ClosePrinter(handle);
  // The default printer, as a user's machine has one: the print dialog
  // opens on it.
  return SetDefaultPrinterA(kPrinter) != FALSE;
}

// The printer's settings, turned to landscape as the print dialog turns them.
std::vector<char> LandscapeSettings() {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(kPrinter), &printer, nullptr)) return {};
  const LONG size =
      DocumentPropertiesA(nullptr, printer, const_cast<char*>(kPrinter), nullptr, nullptr, 0);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 0);
  auto* mode = reinterpret_cast<DEVMODEA*>(buffer.data());
  if (size <= 0 || DocumentPropertiesA(nullptr, printer, const_cast<char*>(kPrinter), mode, nullptr,
                                       DM_OUT_BUFFER) < 0) {
    ClosePrinter(printer);
    return {};
  }
  rotab::win32::MakeLandscape(*mode);
  DocumentPropertiesA(nullptr, printer, const_cast<char*>(kPrinter), mode, mode,
                      DM_IN_BUFFER | DM_OUT_BUFFER);
  ClosePrinter(printer);
  return buffer;
}

// A place on the page that must hold ink (a text) or none (an empty day
// cell, below the bar of a mark); or, with a measure, a place whose grey
// ("shade") or whose amount of ink ("weight") win32_print.sh compares with
// another's.
struct Probe {
  bool ink;
  rotab::PageRect box;
  std::string what;
  std::string measure;
};

const rotab::PrintItem* TopmostText(const rotab::PrintPage& page, const std::string& text) {
  const rotab::PrintItem* found = nullptr;
  for (const rotab::PrintItem& item : page.items) {
    if (item.kind == rotab::PrintItemKind::kText && item.text == text &&
        (found == nullptr || item.box.y < found->box.y))
      found = &item;
  }
  return found;
}

std::vector<Probe> ProbesOf(const rotab::PrintPage& page, const rotab::Roster& roster) {
  std::vector<Probe> probes;
  for (const rotab::PrintItem& item : page.items) {
    // The middle of a text's box, clear of the cell's lines and of a mark's
    // bar.
    const rotab::PageRect& b = item.box;
    if (item.kind == rotab::PrintItemKind::kText && !item.text.empty())
      probes.push_back(
          {true,
           {b.x + b.width * 15 / 100, b.y + b.height * 3 / 10, b.width * 7 / 10, b.height * 4 / 10},
           rotab::platform::Cp932ToUtf8(item.text),
           {}});
  }
  const rotab::RosterGrid& grid = roster.grid;
  for (int row = 1; row <= grid.StaffCount(); ++row) {
    const rotab::PrintItem* name = TopmostText(page, grid.Text(0, row));
    for (int col = 1; col <= grid.PeriodLength(); ++col) {
      if (!grid.Text(col, row).empty() || name == nullptr) continue;
      const std::string& header = grid.Text(col, 0);
      const rotab::PrintItem* day = TopmostText(page, header.substr(0, header.find("\r\n")));
      if (day == nullptr) continue;
      const rotab::PageRect& x = day->box;
      const rotab::PageRect& y = name->box;
      probes.push_back(
          {false,
           {x.x + x.width / 2, y.y + y.height / 2, x.width * 3 / 10, y.height * 3 / 10},
           "empty cell " + std::to_string(col) + "/" + std::to_string(row),
           {}});
    }
  }
  // The greys: an empty cell of each kind of day, and the legend's squares.
  for (const rotab::testing::ShadeProbe& shade : rotab::testing::ShadeProbes(page, roster))
    probes.push_back({false, shade.box, shade.day_kind + "-" + shade.place, "shade"});
  // The weight: the bold heading of the first type's count and the same type
  // in a plain cell of a weekday without a mark, each in its text's em band.
  const std::string type = roster.types.TypeAt(0);
  const rotab::PrintItem* heading = TopmostText(page, type);
  const rotab::PrintItem* plain = nullptr;
  for (const rotab::PrintItem& item : page.items) {
    if (plain != nullptr || &item == heading || item.kind != rotab::PrintItemKind::kText ||
        item.text != type || item.bold)
      continue;
    bool clear = true;  // no shade and no mark's bar in its cell
    for (const rotab::PrintItem& other : page.items) {
      const bool overlaps = other.box.x < item.box.Right() && item.box.x < other.box.Right() &&
                            other.box.y < item.box.Bottom() && item.box.y < other.box.Bottom();
      if (other.kind == rotab::PrintItemKind::kFill && overlaps) clear = false;
    }
    if (clear) plain = &item;
  }
  if (heading != nullptr && plain != nullptr && heading->bold &&
      heading->text_size == plain->text_size) {
    for (const auto& [item, what] : {std::pair{heading, "bold"}, std::pair{plain, "plain"}}) {
      const rotab::PageRect& b = item->box;
      probes.push_back({false,
                        {b.x, b.y + (b.height - item->text_size) / 2, b.width, item->text_size},
                        what,
                        "weight"});
    }
  }
  return probes;
}

// Checks the probes on a 24-bit top-down bitmap: ink is a pixel darker than
// the darkest grey of the page's shading (a narrow stem drawn smoothed at
// the screen's resolution is no darker than that).
int FailedProbes(const std::vector<Probe>& probes, const unsigned char* bits, int width, int height,
                 int stride) {
  int failed = 0;
  for (const Probe& probe : probes) {
    if (!probe.measure.empty()) continue;
    bool ink = false;
    for (int y = std::max(0, probe.box.y); y < std::min(height, probe.box.Bottom()); ++y) {
      for (int x = std::max(0, probe.box.x); x < std::min(width, probe.box.Right()); ++x) {
        const unsigned char* p = bits + y * stride + x * 3;
        ink = ink || (p[0] + p[1] + p[2]) / 3 < 140;
      }
    }
    if (ink != probe.ink) {
      std::fprintf(stderr, "bitmap: %s at %d,%d %dx%d %s\n", probe.what.c_str(), probe.box.x,
                   probe.box.y, probe.box.width, probe.box.height,
                   probe.ink ? "has no ink" : "is not blank");
      ++failed;
    }
  }
  return failed;
}

bool WriteProbes(const std::vector<Probe>& probes, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  for (const Probe& probe : probes) {
    const char* kind = !probe.measure.empty() ? probe.measure.c_str() : probe.ink ? "ink" : "blank";
    std::fprintf(out, "%s %d %d %d %d %s\n", kind, probe.box.x, probe.box.y, probe.box.width,
                 probe.box.height, probe.what.c_str());
  }
  return std::fclose(out) == 0;
}

// Page 1 drawn into a 24-bit bitmap of A4 landscape at 96 dpi, saved as BMP.
bool DrawIntoBitmap(const rotab::Roster& roster, const std::string& path) {
  const rotab::PrintArea area{1123, 794, 96, 96};
  const std::vector<rotab::PrintPage> pages = rotab::LayOutPrintPages(roster, area);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = area.width;
  info.bmiHeader.biHeight = -area.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc == nullptr || bitmap == nullptr) return false;
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, area.width, area.height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  rotab::win32::PaintPrintPage(dc, pages.at(0));
  GdiFlush();
  const DWORD stride = (static_cast<DWORD>(area.width) * 3 + 3) & ~3u;
  const int failed =
      FailedProbes(ProbesOf(pages.at(0), roster), static_cast<const unsigned char*>(bits),
                   area.width, area.height, static_cast<int>(stride));
  const DWORD image_size = stride * static_cast<DWORD>(area.height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + image_size;
  FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out != nullptr && std::fwrite(&file, sizeof file, 1, out) == 1 &&
                 std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                 std::fwrite(bits, image_size, 1, out) == 1;
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (failed > 0) std::fprintf(stderr, "bitmap: %d places wrong\n", failed);
  return written && failed == 0;
}

// What the printed lines must read, without white space: the title, each
// staff row (name, day cells, counts) and each totals row, in UTF-8.
bool WriteExpectedLines(const rotab::Roster& roster, const std::string& path) {
  using rotab::platform::Cp932ToUtf8;
  const auto squeezed = [](std::string text) {
    std::string out;
    for (char c : text) {
      if (c != ' ' && c != '\r' && c != '\n') out += c;
    }
    return out;
  };
  std::string lines = "title " + squeezed(Cp932ToUtf8(rotab::PrintTitle(roster))) + "\n";
  const rotab::RosterGrid& grid = roster.grid;
  for (int row = 1; row <= grid.StaffCount(); ++row) {
    std::string line;
    for (int col = 0; col < rotab::RosterGrid::kColumns; ++col) line += grid.Text(col, row);
    lines += "row " + squeezed(Cp932ToUtf8(line)) + "\n";
  }
  for (int r = 0; r < rotab::TotalsGrid::kRows; ++r) {
    std::string line;
    for (int col = 0; col < rotab::TotalsGrid::kColumns; ++col) line += roster.totals.Text(col, r);
    lines += "totals " + squeezed(Cp932ToUtf8(line)) + "\n";
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(lines.data(), 1, lines.size(), out) == lines.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string dir = std::string(argv[1]) + "\\";
  rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 12, 13});
  const rotab::Roster roster = rotab::testing::MakePrintRoster();
  if (!WriteExpectedLines(roster, dir + "expected.txt")) return Fail("writing the expected lines");
  if (!DrawIntoBitmap(roster, dir + "page1.bmp")) return Fail("drawing into a bitmap");

  if (!AddFilePrinter(argv[2])) return Fail("AddPrinter");
  std::vector<char> settings = LandscapeSettings();
  if (settings.empty()) return Fail("DocumentProperties");
  HDC printer =
      CreateDCA(nullptr, kPrinter, nullptr, reinterpret_cast<const DEVMODEA*>(settings.data()));
  if (printer == nullptr) return Fail("CreateDC");
  const rotab::PrintArea area = rotab::win32::PrintAreaOf(printer);
  std::printf("printable area %d x %d at %d x %d dpi\n", area.width, area.height,
              area.dots_per_inch_x, area.dots_per_inch_y);
  if (area.width <= area.height) return Fail("landscape settings");
  const std::vector<rotab::PrintPage> pages = rotab::LayOutPrintPages(roster, area);
  if (!WriteProbes(ProbesOf(pages.at(0), roster), dir + "probes.txt"))
    return Fail("writing the probes");
  const std::string output = dir + "roster.ps";
  const bool printed = rotab::win32::PrintDocument(printer, pages, output.c_str());
  DeleteDC(printer);
  if (!printed) return Fail("printing");
  std::printf("printed %zu page(s) to %s\n", pages.size(), output.c_str());
  return 0;
}
