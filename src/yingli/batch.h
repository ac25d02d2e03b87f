#pragma once
// The batch: CSV rows of a page's five inputs in, one CSV row of results per input row out, after
// a row of their names (yingli batch torsion < rows.csv); or rows of a sizing's options, one CSV
// row of its results each (yingli batch size torsion). An optional first row of the column
// names is skipped. A row's error goes into its error column and the rest go on. The results are
// written in the input's dialect (csv_reader.h: the separator, the byte order mark). No Qt.

#include <string>
#include <vector>

#include "yingli/batch_io.h"
#include "yingli/check_run.h"

namespace yingli {

// Returns the exit code: kCheckRanExitCode once every row was read, kOutputErrorExitCode when
// the input or the output failed. The cells' numbers and the results' are in the decimal mark.
int RunBatch(Page page, char mark, ByteSource& in, ByteSink& out);

// The sizing of the page's load on each row (yingli batch size torsion): a column per option of
// `yingli size`, in its order, an empty cell for an option left out (but the load, the yield
// strength and the safety factor, which are read as they are); a column per result a sizing can
// have, empty where a row's sizing has none.
int RunSizingBatch(Page page, char mark, ByteSource& in, ByteSink& out);

// Either on file descriptors, as yingli batch runs on standard input and output.
int RunBatch(Page page, bool sizing, char mark, int in_fd, int out_fd);

// The columns a batch reads and those it writes before the error's: a page's inputs, and its
// results with the verdict where the page gives one; or a sizing's options and every result a
// sizing can have.
struct BatchColumns {
  std::vector<std::string> inputs;
  std::vector<std::string> results;
};
BatchColumns ColumnsOf(Page page, bool sizing);

}  // namespace yingli
