// The printed pages in Qt: a printer's (or a PDF writer's) printable area
// for the page model, and the model's draw list painted on it.
#pragma once

#include <vector>

#include "print/page_model.h"

class QPagedPaintDevice;
class QPainter;

namespace rotab {

// The device's printable area in its own units, with its resolution.
PrintArea PrintAreaOf(const QPagedPaintDevice& device);

// Draws one page's items in their order.
void PaintPrintPage(QPainter& painter, const PrintPage& page);

// Paints the pages on the device, one device page each. False when the
// device could not be opened for painting.
bool PaintPrintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages);

}  // namespace rotab
