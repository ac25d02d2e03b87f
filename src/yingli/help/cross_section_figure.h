#pragma once
// The figure of the help: the hollow shaft's cross-section with its two diameters, drawn with
// the painter wherever the document lays it out, so that it is sharp at every scale.
//
//        |
//    /‾‾‾‾‾‾‾\        the ring hatched as a cut section, the centre lines dash-dotted;
//   /  / ‾ \  \       d: a dimension line through the centre at an angle, its arrowheads
//  |--|-(+)-|--|--    inside the hole touching the inner circle;
//   \  \ _ /  /       D: below the section between two extension lines from the outer circle.
//    \_______/
//   |<-- D -->|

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
