// A long number answer ("1." and N zeros, then Enter) read by ReadAnswer: the
// answer's rule is kept up key by key, so the time per key stays flat as N
// grows (it grew with N while each key rechecked the whole answer).
#include <benchmark/benchmark.h>

#include <memory>

#include "screen/screen.h"

namespace {

// Hands every key over at once.
class KeysFrontend : public screen::Frontend {
 public:
  explicit KeysFrontend(int zeros) : zeros_(zeros) {}
  void Pump(screen::InputQueues& queues) override {
    if (given_) return;
    given_ = true;
    queues.keys.push_back("1");
    queues.keys.push_back(".");
    for (int i = 0; i < zeros_; ++i) queues.keys.push_back("0");
    queues.keys.push_back("\r");
  }
  void Wait(const screen::Raster&, std::optional<screen::CursorCell>) override {
    throw screen::ProgramEnded{};
  }
  std::string TodayDate() override { return "03-15-2024"; }

 private:
  int zeros_;
  bool given_ = false;
};

void BM_LongNumberAnswer(benchmark::State& bench) {
  const int zeros = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    KeysFrontend frontend(zeros);
    auto screen = std::make_unique<screen::ScreenFacility>(frontend);
    screen->OpenScreen();
    const screen::Answer answer = screen->ReadAnswer(screen::AnswerKind::Number);
    benchmark::DoNotOptimize(answer.number);
  }
  bench.SetItemsProcessed(bench.iterations() * (zeros + 3));  // keys
}
BENCHMARK(BM_LongNumberAnswer)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
