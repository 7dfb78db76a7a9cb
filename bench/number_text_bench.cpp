// The number rules against std::from_chars on the same texts with their blanks already removed,
// in one run. Prints how many times slower the rules are.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ventilation/airflow.h"
#include "ventilation/number_text.h"

namespace {

// What people type into a quantity box, and a paste gone wrong.
std::vector<std::string> QuantityTexts() {
  return {"12", "1 2",   "350",    "8.2",  "12abc",
          "",   "1,200", "-0.375", "5e13", std::string(1000, '7')};
}

std::vector<std::string> Cleaned(const std::vector<std::string>& texts) {
  std::vector<std::string> cleaned;
  for (const auto& text : texts) {
    std::string kept;
    for (const char c : text) {
      if (c != ' ' && c != '\t' && c != '\n') {
        kept.push_back(c);
      }
    }
    cleaned.push_back(kept);
  }
  return cleaned;
}

void BM_FromChars(benchmark::State& state) {
  const auto texts = Cleaned(QuantityTexts());
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value = 0;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_FromChars);

void BM_NumberFromText(benchmark::State& state) {
  const auto texts = QuantityTexts();
  for (auto _ : state) {
    for (const auto& text : texts) {
      benchmark::DoNotOptimize(ventilation::NumberFromText(text));
    }
  }
}
BENCHMARK(BM_NumberFromText);

void BM_ComputeAirflowText(benchmark::State& state) {
  const auto texts = QuantityTexts();
  for (auto _ : state) {
    for (const auto& text : texts) {
      benchmark::DoNotOptimize(ventilation::ComputeAirflowText(text, "20"));
    }
  }
}
BENCHMARK(BM_ComputeAirflowText);

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* name, const char* baseline) {
    if (times_.count(name) != 0 && times_.count(baseline) != 0 && times_[baseline] > 0) {
      std::printf("%s / %s: %.2fx\n", name, baseline, times_[name] / times_[baseline]);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_NumberFromText", "BM_FromChars");
  reporter.PrintRatio("BM_ComputeAirflowText", "BM_FromChars");
  benchmark::Shutdown();
  return 0;
}
