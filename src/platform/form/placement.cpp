#include "platform/form/placement.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// The available area of the screen that holds the point, else of the primary screen.
QRect AvailableAreaAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

class KeepOnScreen : public QObject {
 public:
  KeepOnScreen(QWidget* window, QPoint designed) : QObject(window), designed_(designed) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::WindowActivate)
      return false;
    // The frame is known once it differs from the client area. Window managers may activate the
    // window before they frame it, so activation alone does not end the keeping: the next move
    // does, placing the framed window, or leaving it where the user put an unframed one.
    const bool framed = window->frameGeometry() != window->geometry();
    if (type == QEvent::Move && activated_ && !framed) {
      Stop(window);
      return false;
    }
    Place(window);
    if (framed) Stop(window);
    if (type == QEvent::WindowActivate) activated_ = true;
    return false;
  }

 private:
  void Place(QWidget* window) {
    const QRect frame(designed_, window->frameGeometry().size());
    QRect available = AvailableAreaAt(designed_);
    if (available.isEmpty()) return;
    // At a fractional scale the sizes in the window's pixels are rounded; a pixel less of room
    // keeps the frame inside in the screen's own pixels.
    const qreal ratio = window->devicePixelRatioF();
    if (ratio != std::floor(ratio)) available.adjust(0, 0, -1, -1);
    const QPoint place = PlaceOnScreen(frame, available);
    if (window->pos() != place) window->move(place);
  }

  void Stop(QWidget* window) {
    window->removeEventFilter(this);
    deleteLater();
  }

  QPoint designed_;
  bool activated_ = false;
};

}  // namespace

QPoint PlaceOnScreen(const QRect& frame, const QRect& available) {
  const auto nearest = [](int at, int size, int low, int room) {
    return std::max(low, std::min(at, low + room - size));
  };
  return {nearest(frame.x(), frame.width(), available.x(), available.width()),
          nearest(frame.y(), frame.height(), available.y(), available.height())};
}

void OpenAt(QWidget* window, QPoint designed) {
  window->move(designed);
  new KeepOnScreen(window, designed);
}

}  // namespace platform
