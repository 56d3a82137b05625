// A grid control in GDI over the toolkit-free grid model: it feeds the model
// the viewport's size, focus, presses, drags, keys and scroll bar, paints the
// cells the model lists as the window model's cell looks say, and turns the
// rectangles the model reports into invalidations.
//
// A bordered grid is a frame window with a 1-pixel border around the grid
// proper; other windows (the crosshair lines) can lie on the frame above the
// grid and are clipped by it.
#pragma once

#include <windows.h>

#include <functional>

#include "window/cell_look.h"
#include "window/grid_model.h"
#include "window/main_window_model.h"

namespace rotab::win32 {

class GridWindow {
 public:
  using PaintCellFn = std::function<CellLook(int col, int row, const Rect& rect, CellState state)>;
  // Runs after the grid's own press handling, for every press.
  using MouseDownFn = std::function<void(MouseButton button, Point point)>;
  // Runs for every mouse move over the grid, a button held or none, after
  // the grid's own drag handling.
  using MouseMoveFn = std::function<void(Point point)>;
  // Answers whether the wheel is handled; then the grid does nothing with it.
  using WheelFn = std::function<bool()>;

  static void RegisterClasses(HINSTANCE instance);

  GridWindow(HWND parent, const Rect& rect, bool bordered, bool vertical_scroll_bar,
             Colour background);
  GridWindow(const GridWindow&) = delete;
  GridWindow& operator=(const GridWindow&) = delete;

  // The outer window (the frame when bordered) and the grid proper.
  HWND outer() const { return outer_; }
  HWND grid() const { return grid_; }
  GridModel& model() { return model_; }
  const GridModel& model() const { return model_; }

  void SetPaintCell(PaintCellFn fn) { paint_cell_ = std::move(fn); }
  void SetMouseDown(MouseDownFn fn) { mouse_down_ = std::move(fn); }
  void SetMouseMove(MouseMoveFn fn) { mouse_move_ = std::move(fn); }
  void SetWheel(WheelFn fn) { wheel_ = std::move(fn); }

  void Move(const Rect& rect);
  // The DPI the cells' fonts are made for.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // Invalidates everything and paints before returning.
  void RepaintNow();

 private:
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void Pressed(MouseButton button, LPARAM lparam, bool double_click);
  void UpdateScrollBar();
  void FitViewport();

  HWND outer_ = nullptr;
  HWND grid_ = nullptr;
  bool bordered_ = false;
  Colour background_;
  GridModel model_;
  PaintCellFn paint_cell_;
  MouseDownFn mouse_down_;
  MouseMoveFn mouse_move_;
  WheelFn wheel_;
  int dpi_ = 96;
};

}  // namespace rotab::win32
