// The yardstick of the start-up benchmark: an empty Qt Widgets window of the main window's size
// and place, built with the same compiler, flags and Qt as yingli. Whatever yingli needs beyond
// this to put its first picture on the screen is what the benchmark shows.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare Qt window"));
  window.setFixedSize(489, 345);
  window.move(272, 335);
  window.show();
  return app.exec();
}
