// The second yardstick of the start-up benchmark: the bare window (bare_window.cpp) showing one
// line of Chinese in the face and size the form's default font resolves to. Its first paint pays
// for Qt's first use of a CJK face, as any Chinese window does.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(11);
  QApplication::setFont(font);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare Qt window"));
  window.setFixedSize(489, 345);
  window.move(272, 335);
  QLabel line(QStringLiteral("计算空心轴最大扭转切应力"), &window);
  line.move(120, 16);
  window.show();
  return app.exec();
}
