/*
 * Turns the application's mouse moves into timed hints, using one event filter on the application
 * object. A move over a new control goes through mouseOver, which starts pauseTimer_; its timeout
 * runs showHint, which fills and places a single reused label and starts hideTimer_. hintControl_
 * and active_ carry the state between events: the first suppresses repeats over the same control,
 * the second selects the short pause. hideHint keeps both, while cancelHint clears both, so the
 * next hint waits the full pause again. The filter returns false for every event, so it only
 * observes.
 */
#include "platform/help/hint_controller.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include "platform/form/elided_text.h"
#include "platform/form/fields.h"
#include "platform/form/form_model.h"
#include "platform/form/form_properties.h"

namespace platform {

namespace {

// How far the standard arrow cursor reaches below its hot spot, at 96 pixels per inch; the hint
// shows that far below the pointer.
constexpr int kCursorHeightBelowHotSpot = 20;

// With no value to inherit, the invalid variant converts to false, so hints are off unless a form
// turns them on.
bool ShowsHints(const QWidget* control) {
  return InheritedProperty(control, kShowHintProperty).toBool();
}

}  // namespace

HintController* HintController::instance() {
  // The controller is a child of the application object and dies with it. The QPointer then reads
  // null, so a later application gets a new controller instead of a dangling pointer.
  static QPointer<HintController> controller;
  if (!controller) controller = new HintController(qApp);
  return controller;
}

HintController::HintController(QObject* parent) : QObject(parent) {
  // Both timers fire once per start. Only hideTimer_ has a fixed interval; mouseOver passes
  // pauseTimer_ its interval at each start.
  pauseTimer_.setSingleShot(true);
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kHintHidePause);
  connect(&pauseTimer_, &QTimer::timeout, this, &HintController::showHint);
  connect(&hideTimer_, &QTimer::timeout, this, &HintController::hideHint);
  qApp->installEventFilter(this);
}

HintController::~HintController() {
  // The application object's controller goes with the application, after QApplication has
  // taken down every window and the widgets' bookkeeping: deleting a widget then crashes.
  if (!QCoreApplication::closingDown()) delete window_;
}

QColor HintController::hintColor() const {
  return QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
}

QString HintController::hintText(const QWidget* control) {
  // The test skips empty values, so an empty hint on a control does not mask its parent's.
  const QVariant hint = InheritedProperty(
      control, kHintProperty, [](const QVariant& value) { return !value.toString().isEmpty(); });
  // "Save|Save the file" gives "Save", and a text without a bar comes back whole. A text that
  // begins with the bar gives an empty string, which callers treat as no hint.
  return hint.toString().section(QLatin1Char('|'), 0, 0);
}

QString HintController::shownHint(const QWidget* control) {
  const auto* field = qobject_cast<const QLineEdit*>(control);
  if (!field || !IsClipped(field)) return hintText(control);
  // One line, no wider than the screen.
  const QScreen* screen = field->screen();
  const int width = screen ? screen->availableGeometry().width() - 16 : 600;
  // displayText is what the field draws, so a field that masks its input shows the mask here too.
  return ElideForDisplay(field->displayText(), QToolTip::font(), width, 1);
}

QWidget* HintController::hintControlAt(QWidget* widget) {
  // The search starts at the control itself. If its showHint is off but its parent's is on, the
  // parent becomes the hint control and supplies the text.
  for (QWidget* control = ControlOf(widget); control; control = ParentControl(control)) {
    if (ShowsHints(control)) return control;
  }
  return nullptr;
}

bool HintController::eventFilter(QObject* watched, QEvent* event) {
  // The filter also sees objects that are not widgets, for which this is null. The move and leave
  // cases test for that; the cancelling cases do not use the widget.
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Moves with a button held are drags and start no hint. Moves over the hint window itself
      // are ignored, or it would become the widget under the pointer.
      if (!widget || mouse->buttons() != Qt::NoButton || widget->window() == window_) break;
      // Qt hands the move to the parents of a widget that does not take it, a disabled one
      // among them; each of them finds the same widget under the pointer.
      QWidget* under = widget->childAt(mouse->position().toPoint());
      mouseOver(under ? under : widget, mouse->globalPosition().toPoint());
      break;
    }
    case QEvent::Leave:
      // Only a top-level window's leave counts. Children also get one when the pointer passes to a
      // sibling, and cancelling there would lose the short pause.
      if (widget && widget->isWindow() && widget != window_) cancelHint();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Shortcut:
    case QEvent::ApplicationStateChange:
      cancelHint();
      break;
    default:
      break;
  }
  return false;
}

void HintController::mouseOver(QWidget* widget, QPoint globalPos) {
  // Recorded even when the control is unchanged, so that the hint appears where the pointer is
  // when the pause ends, not where it entered.
  pointer_ = globalPos;
  QWidget* control = hintControlAt(widget);
  // Moves within one control must not restart the pause, or a slowly moving pointer would never
  // get a hint.
  if (control == hintControl_) return;
  hintControl_ = control;
  pauseTimer_.stop();
  // A control without a hint hides the window but leaves active_ alone, so crossing it on the way
  // to another control keeps the short pause.
  if (!control || shownHint(control).isEmpty()) {
    hideTimer_.stop();
    if (window_) window_->hide();
    return;
  }
  pauseTimer_.start(active_ ? kHintShortPause : kHintPause);
}

void HintController::showHint() {
  pauseTimer_.stop();
  // The control may have been deleted or hidden during the pause; the QPointer is null after a
  // deletion.
  if (!hintControl_ || !hintControl_->isVisible()) return;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  // Read again here, since the text or the field's width may have changed during the pause.
  const QString text = shownHint(hintControl_);
  if (text.isEmpty()) return;
  if (!window_) {
    window_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    window_->setObjectName(QString::fromLatin1(kHintWindowName));
    // Taking the activation would pull the keyboard focus away from the form.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAttribute(Qt::WA_TransparentForMouseEvents);
    window_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    window_->setLineWidth(1);
    window_->setMargin(2);
    // Without this the label would guess the format and could render a field's text holding tags
    // as rich text.
    window_->setTextFormat(Qt::PlainText);
    window_->setFont(QToolTip::font());
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::Window, hintColor());
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
  }
  window_->setText(text);
  // placeWindow reads the window's size, so the size must be settled for the new text first.
  window_->adjustSize();
  // Screen readers read the hint window as a tool tip with this text (screen_readers.h).
  QAccessibleEvent nameChanged(window_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nameChanged);
  placeWindow(pointer_);
  window_->show();
  // Set only once a hint has really shown; the early returns above leave the next pause as it was.
  active_ = true;
  hideTimer_.start();
}

// hintControl_ stays set, so further moves over the same control do not bring the hint back.
void HintController::hideHint() {
  hideTimer_.stop();
  if (window_) window_->hide();
}

void HintController::cancelHint() {
  pauseTimer_.stop();
  hideTimer_.stop();
  if (window_) window_->hide();
  active_ = false;
  // Forgetting the control lets the next move, even over the same one, count as an arrival and
  // start a new pause.
  hintControl_ = nullptr;
}

// Below the pointer by the cursor's height, and back inside the desktop.
void HintController::placeWindow(QPoint globalPos) {
  // Null when the point lies on no screen, such as a gap between monitors of different sizes.
  QScreen* screen = QGuiApplication::screenAt(globalPos);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const double scale = screen ? screen->logicalDotsPerInchY() / 96.0 : 1.0;
  // At 96 dots per inch the offset is 20 pixels; at 144 the scale is 1.5 and the offset 30.
  QRect rect(globalPos + QPoint(0, qRound(kCursorHeightBelowHotSpot * scale)), window_->size());
  if (screen) {
    const QRect desktop = screen->virtualGeometry();
    // On a desktop spanning 0 to 1919, a hint 100 wide at x 1900 would end at 1999 and moves to
    // start at 1820. Left and top are corrected last, so a hint larger than the desktop keeps its
    // beginning visible.
    if (rect.right() > desktop.right()) rect.moveRight(desktop.right());
    if (rect.bottom() > desktop.bottom()) rect.moveBottom(desktop.bottom());
    if (rect.left() < desktop.left()) rect.moveLeft(desktop.left());
    if (rect.top() < desktop.top()) rect.moveTop(desktop.top());
  }
  window_->move(rect.topLeft());
}

}  // namespace platform
