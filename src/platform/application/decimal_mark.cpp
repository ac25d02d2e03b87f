/*
 * Takes the system locale's decimal point and makes it the process-wide decimal mark.
 */
#include "platform/application/decimal_mark.h"

#include <QLocale>

#include "numeric/decimal_mark.h"

namespace platform {

void ReadDecimalMark() {
  numeric::SetDecimalMark(
      numeric::DecimalMarkFromLocale(QLocale::system().decimalPoint().toStdString()));
}

}  // namespace platform
