#include "shell/win32/printing.h"

#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <commdlg.h>

#include <cstring>
#include <map>
#include <utility>

#include "shell/win32/gdi.h"
#include "window/main_window_model.h"
#include "window/messages.h"

namespace rotab::win32 {
namespace {

// The first of the page's faces that the device has, else the window's.
// Bold must be a face of the font's own: a printer driver may print the
// regular face's outlines where the system makes bold up from them (Wine's
// PostScript driver does), and the bold texts then print plain.
std::string PrintFace(HDC dc) {
  for (const char* face : kPrintFaces) {
    const std::string name = SystemText(face);
    LOGFONTA wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    if (name.size() >= sizeof wanted.lfFaceName) continue;
    std::memcpy(wanted.lfFaceName, name.c_str(), name.size() + 1);
    bool found = false;
    EnumFontFamiliesExA(
        dc, &wanted,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) -> int {
          *reinterpret_cast<bool*>(found) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    if (found) return name;
  }
  return SystemText(FontOf(FontRole::kGridControl).face);
}

// The fonts of one paint, by size and weight, deleted with it.
class PrintFonts {
 public:
  explicit PrintFonts(HDC dc) : face_(PrintFace(dc)) {}
  PrintFonts(const PrintFonts&) = delete;
  PrintFonts& operator=(const PrintFonts&) = delete;
  ~PrintFonts() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
  }
  HFONT Get(int size, bool bold) {
    HFONT& font = fonts_[{size, bold}];
    if (font == nullptr) {
      // A negative height asks for the em height, as the page model means.
      font = CreateFontA(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_MODERN, face_.c_str());
    }
    return font;
  }

 private:
  std::string face_;
  std::map<std::pair<int, bool>, HFONT> fonts_;
};

UINT FormatOf(PrintAlignment alignment) {
  switch (alignment) {
    case PrintAlignment::kLeft:
      return DT_LEFT;
    case PrintAlignment::kRight:
      return DT_RIGHT;
    case PrintAlignment::kCentre:
      break;
  }
  return DT_CENTER;
}

}  // namespace

PrintArea PrintAreaOf(HDC printer) {
  return {GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES),
          GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY)};
}

void PaintPrintPage(HDC dc, const PrintPage& page) {
  PrintFonts fonts(dc);
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const PrintItem& item : page.items) {
    const RECT box = {item.box.x, item.box.y, item.box.Right(), item.box.Bottom()};
    switch (item.kind) {
      case PrintItemKind::kFill: {
        HBRUSH brush = CreateSolidBrush(RGB(item.grey, item.grey, item.grey));
        FillRect(dc, &box, brush);
        DeleteObject(brush);
        break;
      }
      case PrintItemKind::kRectangle:
      case PrintItemKind::kLine: {
        HPEN pen = CreatePen(PS_SOLID, item.pen, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        if (item.kind == PrintItemKind::kLine) {
          MoveToEx(dc, item.box.x, item.box.y, nullptr);
          LineTo(dc, item.box.Right(), item.box.Bottom());
        } else {
          // GDI's rectangle ends a pixel short of its right and bottom edges.
          Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
        break;
      }
      case PrintItemKind::kText: {
        SelectObject(dc, fonts.Get(item.text_size, item.bold));
        RECT text_box = box;
        // DrawText clips to the box unless told not to.
        DrawTextA(dc, item.text.data(), static_cast<int>(item.text.size()), &text_box,
                  FormatOf(item.alignment) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        break;
      }
    }
  }
  RestoreDC(dc, saved);
}

bool PrintDocument(HDC printer, const std::vector<PrintPage>& pages, const char* output) {
  const std::string name = SystemText("勤務表");
  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  document.lpszOutput = output;
  if (StartDocA(printer, &document) <= 0) return false;
  for (const PrintPage& page : pages) {
    if (StartPage(printer) <= 0) {
      AbortDoc(printer);
      return false;
    }
    PaintPrintPage(printer, page);
    if (EndPage(printer) <= 0) {
      AbortDoc(printer);
      return false;
    }
  }
  return EndDoc(printer) > 0;
}

void MakeLandscape(DEVMODEA& mode) {
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  mode.dmFields |= DM_ORIENTATION;
}

void RunPrintDialog(HWND owner, MainWindowModel& model) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The default printer's settings first, turned to landscape; the dialog
  // then opens on them.
  dialog.Flags = PD_RETURNDEFAULT;
  if (PrintDlgA(&dialog) && dialog.hDevMode != nullptr) {
    if (auto* mode = static_cast<DEVMODEA*>(GlobalLock(dialog.hDevMode))) {
      MakeLandscape(*mode);
      GlobalUnlock(dialog.hDevMode);
    }
  }
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  // A dialog that returns nothing was cancelled, or could not open, which
  // the system has told the user itself (no printer is installed). Its error
  // code is no help here: it keeps an earlier call's failure.
  if (PrintDlgA(&dialog) && dialog.hDC != nullptr) {
    const std::vector<PrintPage> pages = model.PrintPages(PrintAreaOf(dialog.hDC));
    if (!pages.empty() && !PrintDocument(dialog.hDC, pages)) model.PrintFailed();
  }
  if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
}

}  // namespace rotab::win32
