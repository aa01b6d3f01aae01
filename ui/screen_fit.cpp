#include "ui/screen_fit.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kelmira {

namespace {

// Where a span of length `length` starting at `from` lies inside [low, low + room): moved
// in from whichever end it passes, its start at low when it is longer than the room.
int Inside(int from, int length, int low, int room) { return std::max(low, std::min(from, low + room - length)); }

// The frame the window manager draws around the window; before it has one (not yet
// shown), the frame of the window it belongs to, which it will have too.
QMargins FrameOf(const QWidget* window) {
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w->isVisible() && w->windowHandle()) return w->windowHandle()->frameMargins();
    }
    return {};
}

}  // namespace

void FitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = FrameOf(window);
    const QSize inner = window->size()
                            .boundedTo(room.size().shrunkBy(frame))
                            .expandedTo(window->minimumSize());
    if (inner != window->size()) window->resize(inner);
    const QSize outer = inner.grownBy(frame);
    // a top-level widget's pos() is its frame's
    const QPoint at(Inside(window->x(), outer.width(), room.left(), room.width()),
                    Inside(window->y(), outer.height(), room.top(), room.height()));
    if (at != window->pos()) window->move(at);
}

}  // namespace kelmira
