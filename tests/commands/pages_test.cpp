// The table of pages against the runs it describes: every value a step, a conclusion or the
// report's drawing names is one the page's run has, and the decimal mark a run is given is the
// one its texts are read and written in, whatever the process-wide mark is.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/shaft_sizing.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "string_io.h"
#include "yingli/batch.h"
#include "yingli/check_run.h"

namespace {

using yingli::Page;
using yingli::PageInfo;

yingli::CheckRun DefaultRun(const PageInfo& info, char mark = '.') {
  yingli::CheckRun run;
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    run.inputs[i] = std::string(yingli::DefaultText(info.inputs[i].field));
  }
  yingli::RunCheck(info.page, mark, run);
  return run;
}

// The names in braces of a pattern, without the bars of a magnitude: "{|tau_max|} {relation}"
// -> tau_max, relation.
std::vector<std::string_view> NamesIn(std::string_view pattern) {
  std::vector<std::string_view> names;
  for (std::size_t open; (open = pattern.find('{')) != std::string_view::npos;) {
    const std::size_t close = pattern.find('}', open);
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    if (name.starts_with('|') && name.ends_with('|')) name = name.substr(1, name.size() - 2);
    names.push_back(name);
    pattern.remove_prefix(close + 1);
  }
  return names;
}

class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    numeric::InitArithmeticEnvironment();
    numeric::SetDecimalMark('.');
  }
};

TEST_F(Pages, EveryNamedValueIsOneTheRunHas) {
  for (const PageInfo& info : yingli::Pages()) {
    const yingli::CheckRun run = DefaultRun(info);
    ASSERT_FALSE(run.failed) << info.command << ": " << run.error;
    EXPECT_EQ(&yingli::InfoOf(info.page), &info);
    EXPECT_EQ(yingli::PageCommanded(info.command), &info);
    EXPECT_EQ(yingli::PageOnTab(info.tabSheet), &info);
    EXPECT_FALSE(yingli::CaptionOf(info.button).empty()) << info.button;
    std::vector<std::string_view> names = {"D", "d"};  // the drawing's
    for (const yingli::StepInfo& step : info.steps) {
      for (std::string_view name : NamesIn(step.substitution)) names.push_back(name);
      names.push_back(step.result);
    }
    for (std::string_view name : NamesIn(info.conclusion)) {
      if (name != "verdict" && name != "relation") names.push_back(name);
    }
    for (std::string_view name : names) {
      EXPECT_NE(yingli::ValueNamed(run, name), "") << info.command << ": {" << name << "}";
    }
  }
}

// The sizing runs the code the page's button runs, on the fields the page reads, and proves a
// shaft by the results the page shows.
TEST_F(Pages, TheSizingChecksWithThePagesOwnCheck) {
  for (const PageInfo& info : yingli::Pages()) {
    const checks::LoadPage& page = checks::LoadPageOf(info.load);
    EXPECT_EQ(page.load, info.load);
    EXPECT_EQ(page.check, info.check) << info.command;
    EXPECT_EQ(page.outer, yingli::InputOf(info, "D").field) << info.command;
    EXPECT_EQ(page.inner, yingli::InputOf(info, "d").field) << info.command;
    EXPECT_EQ(page.load_field, yingli::InputOf(info, info.loadOption).field) << info.command;
    EXPECT_EQ(page.yield, yingli::InputOf(info, "sigma-s").field) << info.command;
    EXPECT_EQ(page.factor, yingli::InputOf(info, "n").field) << info.command;
    ASSERT_EQ(page.results.size(), info.results.size()) << info.command;
    for (std::size_t i = 0; i < info.results.size(); ++i) {
      EXPECT_EQ(page.results[i], info.results[i].field) << info.command << " result " << i;
    }
    EXPECT_EQ(page.verdict, info.hasVerdict) << info.command;
    EXPECT_EQ(page.twist, yingli::HasSizingOption(info, "G")) << info.command;
  }
}

TEST_F(Pages, ValuesByName) {
  const yingli::CheckRun torsion = DefaultRun(yingli::InfoOf(Page::kTorsion), ',');
  const yingli::CheckRun axial = DefaultRun(yingli::InfoOf(Page::kAxial), ',');
  struct Row {
    const yingli::CheckRun& run;
    std::string_view name;
    std::string_view value;
  };
  const Row rows[] = {
      {torsion, "T", "5000"},                    // an input, as typed
      {torsion, "tau_max", "47,7702767624291"},  // a result, as written
      {torsion, "alpha", "0,426829268292683"},   // a quantity, in the run's mark
      {torsion, "Wp", "0,000104667595393386"},
      {axial, "A", "3239,76742401447"},
      {axial, "F_allow_kgf", "105292,44128047"},
      {torsion, "A", ""},  // the other page's quantity
      {axial, "tau", ""},  // no such name
  };
  for (const Row& row : rows) {
    EXPECT_EQ(yingli::ValueNamed(row.run, row.name), row.value) << row.name;
  }
}

// A run reads and writes in the mark it is given; the process-wide mark stays ".".
TEST_F(Pages, TheRunsMarkNotTheProcesss) {
  yingli::CheckRun run;
  run.inputs = {"82,5", "35", "5000", "650", "2"};
  yingli::RunCheck(Page::kTorsion, ',', run);
  ASSERT_FALSE(run.failed) << run.error;
  EXPECT_EQ(run.results[0], "46,8683267497999");
  EXPECT_EQ(run.results[1], "162,5");
  yingli::RunCheck(Page::kTorsion, '.', run);
  EXPECT_EQ(run.error, "'82,5' is not a valid floating point value.");
}

TEST_F(Pages, TheBatchsMark) {
  commands_testing::StringSource in("82,5;35;5000;650;2\n");
  commands_testing::StringSink out;
  ASSERT_EQ(yingli::RunBatch(Page::kTorsion, ',', in, out), 0);
  EXPECT_EQ(out.text,
            "tau_max;tau_allow;verdict;error\n"
            "46,8683267497999;162,5;设计参数安全;\n");
}

}  // namespace
