#include "shell/win32/grid_window.h"

#include <windowsx.h>

#include "shell/win32/gdi.h"

namespace rotab::win32 {
namespace {

constexpr char kFrameClass[] = "RotabGridFrame";
constexpr char kGridClass[] = "RotabGrid";

GridWindow* Of(HWND hwnd) {
  return reinterpret_cast<GridWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

Point PointOf(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

std::optional<GridKey> GridKeyOf(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      return GridKey::kLeft;
    case VK_RIGHT:
      return GridKey::kRight;
    case VK_UP:
      return GridKey::kUp;
    case VK_DOWN:
      return GridKey::kDown;
    case VK_PRIOR:
      return GridKey::kPageUp;
    case VK_NEXT:
      return GridKey::kPageDown;
    case VK_HOME:
      return GridKey::kHome;
    case VK_END:
      return GridKey::kEnd;
    default:
      return std::nullopt;
  }
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void GridWindow::RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXA frame{};
  frame.cbSize = sizeof frame;
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  frame.lpszClassName = kFrameClass;
  RegisterClassExA(&frame);

  WNDCLASSEXA grid{};
  grid.cbSize = sizeof grid;
  grid.style = CS_DBLCLKS;
  grid.lpfnWndProc = GridProc;
  grid.hInstance = instance;
  grid.hCursor = LoadCursor(nullptr, IDC_ARROW);
  grid.lpszClassName = kGridClass;
  RegisterClassExA(&grid);
}

GridWindow::GridWindow(HWND parent, const Rect& rect, bool bordered, bool vertical_scroll_bar,
                       Colour background)
    : bordered_(bordered), background_(background) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
  HWND grid_parent = parent;
  Rect grid_rect = rect;
  if (bordered_) {
    outer_ = CreateWindowExA(0, kFrameClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.x,
                             rect.y, rect.width, rect.height, parent, nullptr, instance, nullptr);
    grid_parent = outer_;
    grid_rect = {1, 1, rect.width - 2, rect.height - 2};
  }
  grid_ = CreateWindowExA(0, kGridClass, "",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                              (vertical_scroll_bar ? WS_VSCROLL : 0),
                          grid_rect.x, grid_rect.y, grid_rect.width, grid_rect.height, grid_parent,
                          nullptr, instance, nullptr);
  if (!bordered_) outer_ = grid_;
  SetWindowLongPtrA(grid_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  model_.SetInvalidate([this](const Rect& r) {
    const RECT area = ToRECT(r);
    InvalidateRect(grid_, &area, FALSE);
  });
  model_.SetScrolled([this](const Rect& area, int dy) {
    const RECT r = ToRECT(area);
    ScrollWindowEx(grid_, 0, dy, &r, &r, nullptr, nullptr, SW_INVALIDATE);
  });
  model_.SetScrollChanged([this] { UpdateScrollBar(); });
  FitViewport();
}

void GridWindow::Move(const Rect& rect) {
  MoveWindow(outer_, rect.x, rect.y, rect.width, rect.height, TRUE);
  if (bordered_) MoveWindow(grid_, 1, 1, rect.width - 2, rect.height - 2, TRUE);
  FitViewport();
}

void GridWindow::FitViewport() {
  RECT client;
  GetClientRect(grid_, &client);
  model_.SetViewportSize({client.right - client.left, client.bottom - client.top});
}

void GridWindow::RepaintNow() {
  InvalidateRect(grid_, nullptr, FALSE);
  UpdateWindow(grid_);
}

void GridWindow::UpdateScrollBar() {
  if ((GetWindowLongA(grid_, GWL_STYLE) & WS_VSCROLL) == 0) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  const int fixed = model_.FixedRowCount();
  const int max_offset = model_.MaxTopRow() - fixed;
  // The bar shows only when there is somewhere to scroll, as the client
  // area it takes changes the viewport.
  const bool needed = max_offset > 0;
  ShowScrollBar(grid_, SB_VERT, needed);
  info.fMask &= ~SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = needed ? max_offset + model_.PageStep() - 1 : 0;
  info.nPage = static_cast<UINT>(needed ? model_.PageStep() : 0);
  info.nPos = model_.TopRow() - fixed;
  SetScrollInfo(grid_, SB_VERT, &info, TRUE);
}

LRESULT CALLBACK GridWindow::FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK GridWindow::GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  GridWindow* self = Of(hwnd);
  if (self == nullptr) return DefWindowProcA(hwnd, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

void GridWindow::Pressed(MouseButton button, LPARAM lparam, bool double_click) {
  // A press gives the focus first, then the grid's own handling, then the
  // window's.
  SetFocus(grid_);
  const Point point = PointOf(lparam);
  model_.Press(point, button, Held(VK_SHIFT), double_click);
  if (button == MouseButton::kLeft && !double_click) SetCapture(grid_);
  if (mouse_down_) mouse_down_(button, point);
}

LRESULT GridWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted in WM_PAINT
    case WM_SIZE:
      FitViewport();
      return 0;
    case WM_SETFOCUS:
      model_.SetHasFocus(true);
      return 0;
    case WM_KILLFOCUS:
      model_.SetHasFocus(false);
      return 0;
    case WM_LBUTTONDOWN:
      Pressed(MouseButton::kLeft, lparam, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      Pressed(MouseButton::kLeft, lparam, true);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Pressed(MouseButton::kRight, lparam, message == WM_RBUTTONDBLCLK);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Pressed(MouseButton::kMiddle, lparam, message == WM_MBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (wparam & MK_LBUTTON) model_.Drag(PointOf(lparam));
      if (mouse_move_) mouse_move_(PointOf(lparam));
      return 0;
    case WM_LBUTTONUP:
      model_.Release(MouseButton::kLeft);
      ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL:
      if (wheel_ && wheel_()) return 0;
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (const auto key = GridKeyOf(wparam)) {
        model_.Navigate(*key, Held(VK_CONTROL), Held(VK_SHIFT));
        return 0;
      }
      break;
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(grid_, SB_VERT, &info);
      int top = model_.TopRow();
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          --top;
          break;
        case SB_LINEDOWN:
          ++top;
          break;
        case SB_PAGEUP:
          top -= model_.PageStep();
          break;
        case SB_PAGEDOWN:
          top += model_.PageStep();
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          top = model_.FixedRowCount() + info.nTrackPos;
          break;
        default:
          break;
      }
      model_.SetTopRow(std::clamp(top, model_.FixedRowCount(), model_.MaxTopRow()));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(grid_, message, wparam, lparam);
}

void GridWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(grid_, &ps);
  const Rect dirty{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                   ps.rcPaint.bottom - ps.rcPaint.top};
  FillRect(dc, &ps.rcPaint, BrushOf(background_));
  for (const Rect& line : model_.GridLines()) {
    const RECT r = ToRECT(line);
    FillRect(dc, &r, BrushOf(colours::kGridLine));
  }
  if (paint_cell_) {
    for (const GridModel::CellToPaint& cell :
         model_.CellsToPaint([&](const Rect& r) { return r.Intersects(dirty); })) {
      const RECT r = ToRECT(cell.rect);
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
      PaintCellLook(dc, r,
                    paint_cell_(cell.col, cell.row, cell.rect,
                                CellState{cell.state.selected, cell.state.focused}),
                    dpi_);
      RestoreDC(dc, saved);
    }
  }
  EndPaint(grid_, &ps);
}

}  // namespace rotab::win32
