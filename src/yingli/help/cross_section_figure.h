#pragma once
// The figure of the help: the hollow shaft's cross-section with its two diameters, drawn with
// the painter wherever the document lays it out, so that it is sharp at every scale. The ring is
// hatched as a cut section and the centre lines are dash-dotted; d is dimensioned by a line
// through the centre, rising at 30 degrees clear of the centre lines, its arrowheads inside the
// hole touching the inner circle; D below the section, between extension lines from the outer
// circle.

#include <QObject>
#include <QTextObjectInterface>

namespace help {

class CrossSectionFigure : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  static constexpr int kType = QTextFormat::UserObject + 1;

  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;
};

}  // namespace help
