#include "shell/win32/gdi.h"

#include <algorithm>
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

int TextWidthOf(FontRole role, int dpi, const std::string& text) {
  static std::map<std::pair<std::pair<FontRole, int>, std::string>, int> widths;
  const auto key = std::pair{std::pair{role, dpi}, text};
  if (auto found = widths.find(key); found != widths.end()) return found->second;
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, FontFor(role, dpi));
  int widest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    SIZE size{};
    if (end > start)
      GetTextExtentPoint32A(dc, text.data() + start, static_cast<int>(end - start), &size);
    widest = std::max<int>(widest, size.cx);
    start = end + 2;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Far more than a roster ever shows; past it the cache starts afresh.
  if (widths.size() >= 4096) widths.clear();
  widths.emplace(key, widest);
  return widest;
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
    case TextAlignment::kTopLeft:
      format = DT_LEFT;
      break;
    case TextAlignment::kLeft:
      format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
      break;
    case TextAlignment::kBottomLeft:
      format = DT_SINGLELINE | DT_BOTTOM | DT_LEFT;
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
