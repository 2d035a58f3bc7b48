// The 128 evaluations formula mode makes for one waveform, for three kinds of
// formula, against the same mathematics in muparser (parsed once, as its users
// do, then evaluated for t = 0 to 127).  One benchmark iteration is one
// waveform.  After the runs a summary gives nanoseconds per waveform and the
// ratio of ours to muparser's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formula/evaluator.h"

#if QUINDLE_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int kPoints = 128;

struct Formula {
  const char* name;
  const char* ours;      // in the formula language, variable t
  const char* muparser;  // the same mathematics; true is 1 there, -1 here
};

const Formula kFormulas[] = {
    {"short", "sin(2*pi*t/64)", "sin(2*_pi*t/64)"},
    {"long", "SIN(2*PI*t/64)+COS(2*PI*(t/32+(t/64)^2))/2-ABS(ATN((t-64)/16))*EXP(-t/128)",
     "sin(2*_pi*t/64)+cos(2*_pi*(t/32+(t/64)^2))/2-abs(atan((t-64)/16))*exp(-t/128)"},
    {"operators", "1+t*2-t/3+t*t/64-(t>64)*t/2+(t<32)*3-t^2/1000+t*.5-7/(t+1)+2*t-1",
     "1+t*2-t/3+t*t/64-(-(t>64))*t/2+(-(t<32))*3-t^2/1000+t*.5-7/(t+1)+2*t-1"},
};

// Every "t" becomes a blank and the digits of the time, as formula entry
// writes the number in place of the variable.  (The formulas here hold no
// other "t".)
std::string WithTime(const std::string& formula, int t) {
  std::string text;
  for (char c : formula) {
    if (c == 't') {
      text += ' ';
      text += std::to_string(t);
    } else {
      text += c;
    }
  }
  return text;
}

std::vector<std::string> WaveformTexts(const Formula& formula) {
  std::vector<std::string> texts;
  for (int t = 0; t < kPoints; ++t) texts.push_back(WithTime(formula.ours, t));
  return texts;
}

void Ours(benchmark::State& state, const Formula& formula) {
  std::vector<std::string> texts = WaveformTexts(formula);
  double waveform[kPoints];
  for (auto _ : state) {
    for (int t = 0; t < kPoints; ++t) {
      if (!quindle::EvaluateFormula(texts[t], waveform[t])) state.SkipWithError("evaluation failed");
    }
    benchmark::DoNotOptimize(waveform);
  }
}

#if QUINDLE_HAVE_MUPARSER
void Muparser(benchmark::State& state, const Formula& formula) {
  mu::Parser parser;
  double t = 0;
  parser.DefineVar("t", &t);
  parser.SetExpr(formula.muparser);
  double waveform[kPoints];
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) {
      t = i;
      waveform[i] = parser.Eval();
    }
    benchmark::DoNotOptimize(waveform);
  }
}

// Both must compute the same waveform (to the rounding of our 16 digits).
double LargestDifference(const Formula& formula) {
  mu::Parser parser;
  double t = 0;
  parser.DefineVar("t", &t);
  parser.SetExpr(formula.muparser);
  std::vector<std::string> texts = WaveformTexts(formula);
  double largest = 0;
  for (int i = 0; i < kPoints; ++i) {
    t = i;
    double ours = 0;
    quindle::EvaluateFormula(texts[i], ours);
    largest = std::max(largest, std::fabs(ours - parser.Eval()) / std::max(1.0, std::fabs(ours)));
  }
  return largest;
}
#endif

// Keeps each benchmark's time per iteration (the median of repetitions) for
// the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_ns_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double TimeNs(const std::string& name) const {
    const auto found = times_ns_.find(name);
    return found == times_ns_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Formula& formula : kFormulas) {
    benchmark::RegisterBenchmark((std::string("ours/") + formula.name).c_str(), Ours, formula)
        ->Unit(benchmark::kNanosecond);
#if QUINDLE_HAVE_MUPARSER
    benchmark::RegisterBenchmark((std::string("muparser/") + formula.name).c_str(), Muparser, formula)
        ->Unit(benchmark::kNanosecond);
#endif
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nper waveform of %d evaluations:\n", kPoints);
  for (const Formula& formula : kFormulas) {
    const double ours_ns = reporter.TimeNs(std::string("ours/") + formula.name);
#if QUINDLE_HAVE_MUPARSER
    const double muparser_ns = reporter.TimeNs(std::string("muparser/") + formula.name);
    std::printf("  %-10s ours %10.0f ns   muparser %8.0f ns   ratio %6.1f   largest difference %.1e\n",
                formula.name, ours_ns, muparser_ns, muparser_ns > 0 ? ours_ns / muparser_ns : 0.0,
                LargestDifference(formula));
#else
    std::printf("  %-10s ours %10.0f ns   (muparser not available)\n", formula.name, ours_ns);
#endif
  }
  benchmark::Shutdown();
  return 0;
}
