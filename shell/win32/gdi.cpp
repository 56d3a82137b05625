#include "shell/win32/gdi.h"

#include <map>
#include <utility>

#include "platform/cp932.h"
#include "window/dpi_scale.h"

namespace rotab::win32 {

std::string SystemText(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

HFONT FontFor(FontRole role, int dpi) {
  static std::map<std::pair<FontRole, int>, HFONT> fonts;
  HFONT& font = fonts[{role, dpi}];
  if (font == nullptr) {
    const FontSpec spec = FontOf(role);
    const int height = -DpiScale(dpi).FontHeight(spec);
    const std::string face = SystemText(spec.face);
    font = CreateFontA(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  }
  return font;
}

HBRUSH BrushOf(Colour colour) {
  static std::map<Colour, HBRUSH> brushes;
  auto found = brushes.find(colour);
  if (found != brushes.end()) return found->second;
  return brushes.emplace(colour, CreateSolidBrush(ToColorRef(colour))).first->second;
}

void PaintCellLook(HDC dc, const RECT& rect, const CellLook& look, int dpi) {
  FillRect(dc, &rect, BrushOf(look.background));
  SelectObject(dc, FontFor(look.font, dpi));
  SetTextColor(dc, ToColorRef(look.text_colour));
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_CENTER;
  switch (look.alignment) {
    case TextAlignment::kTopCentre:
      break;  // line breaks are line breaks
    case TextAlignment::kCentre:
      format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
      break;
    case TextAlignment::kBottomCentre:
      format = DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
      break;
  }
  RECT text_rect = rect;
  if (!look.text.empty()) {
    DrawTextA(dc, look.text.data(), static_cast<int>(look.text.size()), &text_rect,
              format | DT_NOPREFIX);
  }
  if (look.focus_rectangle) DrawFocusRect(dc, &rect);
}

}  // namespace rotab::win32
