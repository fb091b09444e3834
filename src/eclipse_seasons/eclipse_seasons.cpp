// The spans, as written by tools/eclipse_seasons_table.cpp at build time.
#include "eclipse_seasons/eclipse_seasons.h"

namespace eclipse_seasons {
namespace {

using Span = precise::SunMoonFit::Span;

constexpr Span kSpans[] = {
#include "eclipse_seasons_spans.inc"
};

}  // namespace

std::span<const Span> Spans() { return kSpans; }

}  // namespace eclipse_seasons
