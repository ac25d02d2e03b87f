#pragma once
// The application's hints. A form gives them with two properties, which its controls inherit:
//   hint      the text; the first non-empty one from the control up through its parents shows,
//             only the part before a "|" if it holds one
//   showHint  whether hints show; a control without the property takes its parent's
// The hint control is the control under the pointer, disabled fields and labels included (Qt
// shows tooltips over neither), or failing that its nearest parent with showHint on. Over an
// edit field too narrow for its text the hint is the field's whole text instead (fields.h), so
// that no digit of a result stays out of sight; it keeps the pauses of every hint.
//
// When the pointer comes to a control and no hint is active, the hint shows after the pause
// (500 ms), just below the pointer, in a small window of the system's tooltip colour, and hides
// after 2500 ms. From its first showing the hint is active until cancelled: moving onto another
// control then shows that control's hint after the short pause (0 ms), and moving within the
// same control shows nothing new. A key, a mouse button or the wheel, a mouse move on a window's
// frame, a shortcut, a change of the application's activation, and the pointer leaving the
// application's windows cancel the hint: it hides and no hint is active. Hints show only while
// the application is active.
//
// Qt's own tooltips and their timing stay unused: the controls carry no tooltip.

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace platform {

// The hint window's object name.
inline constexpr const char* kHintWindowName = "HintWindow";

class HintController : public QObject {
  Q_OBJECT

 public:
  // The application's controller, made on first use; it watches every window of the
  // application.
  static HintController* instance();

  explicit HintController(QObject* parent = nullptr);
  ~HintController() override;

  // The hint settings.
  static constexpr int kHintPause = 500;
  static constexpr int kHintShortPause = 0;
  static constexpr int kHintHidePause = 2500;
  QColor hintColor() const;

  // Test hooks: the window tests read the controller's state through these; the program
  // never calls them.
  QWidget* hintControl() const { return hintControl_; }
  // The hint window; null until the first hint shows.
  QLabel* hintWindow() const { return window_; }

  // The hint text of a control: its own or its parents' hint property.
  static QString hintText(const QWidget* control);
  // What the hint window shows over the control: a clipped field's text, or its hint text.
  static QString shownHint(const QWidget* control);
  // The control whose hint shows when the pointer is over the widget, or null.
  static QWidget* hintControlAt(QWidget* widget);

 public slots:
  // The pause ended: show the hint control's hint.
  void showHint();
  // The hint has been up long enough: hide it; it stays active.
  void hideHint();
  void cancelHint();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mouseOver(QWidget* widget, QPoint globalPos);
  void placeWindow(QPoint globalPos);

  QTimer pauseTimer_;
  QTimer hideTimer_;
  QPointer<QWidget> hintControl_;
  QPoint pointer_;
  bool active_ = false;
  QLabel* window_ = nullptr;
};

}  // namespace platform
