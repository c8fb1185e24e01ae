#include "base/random.hpp"

#include <random>

namespace quillmoor::platform {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Drawn by hand rather than with std::uniform_int_distribution, whose results differ between
  // standard libraries: a seed must give the same game everywhere.
  const auto span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = Generator()();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 random bits over 2^24 - 1 reach both ends of the closed range.
  const auto bits = static_cast<float>(Generator()() >> 40);
  const float unit = bits / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace quillmoor::platform
