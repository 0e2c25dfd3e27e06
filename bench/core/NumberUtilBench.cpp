// Big-number arithmetic on decimal texts of 20, 60 and 100 digits, each operation next to GMP's
// mpz on the same texts. The mpz figures include reading the texts and writing the result as
// text, since the game keeps its amounts as decimal texts.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/NumberUtil.h"

namespace {

std::string Digits(int n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s(static_cast<std::size_t>(n), '0');
    for (auto& c : s) {
        c = static_cast<char>('0' + digit(rng));
    }
    if (s[0] == '0') {
        s[0] = '7';
    }
    return s;
}

struct Operands {
    std::string a;
    std::string b;
};

// b is as long as a for add, mul and compare; half as long for the division.
Operands MakeOperands(int digits, bool halfB) {
    return {Digits(digits, 11 + static_cast<std::uint64_t>(digits)),
            Digits(halfB ? digits / 2 : digits, 23 + static_cast<std::uint64_t>(digits))};
}

class Mpz {
  public:
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_t v;
};

std::string MpzText(const mpz_t v) {
    char* s = mpz_get_str(nullptr, 10, v);
    std::string out(s);
    std::free(s);
    return out;
}

template <class F>
void RunOurs(benchmark::State& state, bool halfB, F op) {
    const Operands o = MakeOperands(static_cast<int>(state.range(0)), halfB);
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(o.a, o.b));
    }
}

template <class F>
void RunMpz(benchmark::State& state, bool halfB, F op) {
    const Operands o = MakeOperands(static_cast<int>(state.range(0)), halfB);
    Mpz x, y, r;
    for (auto _ : state) {
        mpz_set_str(x.v, o.a.c_str(), 10);
        mpz_set_str(y.v, o.b.c_str(), 10);
        op(r.v, x.v, y.v);
        std::string text = MpzText(r.v);
        benchmark::DoNotOptimize(text);
    }
}

void GalaxyAdd(benchmark::State& s) {
    RunOurs(s, false, hx::NumberUtil::GalaxyAdd);
}
void MpzAdd(benchmark::State& s) {
    RunMpz(s, false, mpz_add);
}
void GalaxyMut(benchmark::State& s) {
    RunOurs(s, false, hx::NumberUtil::GalaxyMut);
}
void MpzMul(benchmark::State& s) {
    RunMpz(s, false, mpz_mul);
}
void GalaxyDiv(benchmark::State& s) {
    RunOurs(s, true, hx::NumberUtil::GalaxyDiv);
}
void MpzDiv(benchmark::State& s) {
    RunMpz(s, true, mpz_tdiv_q);
}

void CmpBigInt(benchmark::State& state) {
    // Equal lengths and a shared prefix, so the comparison reads the whole text.
    Operands o = MakeOperands(static_cast<int>(state.range(0)), false);
    o.b = o.a;
    o.b.back() = o.b.back() == '9' ? '8' : '9';
    for (auto _ : state) {
        benchmark::DoNotOptimize(hx::NumberUtil::CmpBigInt(o.a, o.b));
    }
}

void MpzCmp(benchmark::State& state) {
    Operands o = MakeOperands(static_cast<int>(state.range(0)), false);
    o.b = o.a;
    o.b.back() = o.b.back() == '9' ? '8' : '9';
    Mpz x, y;
    for (auto _ : state) {
        mpz_set_str(x.v, o.a.c_str(), 10);
        mpz_set_str(y.v, o.b.c_str(), 10);
        benchmark::DoNotOptimize(mpz_cmp(x.v, y.v));
    }
}

void UnitFormat(benchmark::State& state) {
    const std::string a = Digits(static_cast<int>(state.range(0)), 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hx::NumberUtil::UnitFormat(a));
    }
}

// The same display digits through mpz: read the text, divide by the power of ten that leaves
// the leading three digits, write them as text.
void MpzUnitFormat(benchmark::State& state) {
    const std::string a = Digits(static_cast<int>(state.range(0)), 5);
    Mpz x, q;
    for (auto _ : state) {
        mpz_set_str(x.v, a.c_str(), 10);
        const std::size_t len = mpz_sizeinbase(x.v, 10);
        mpz_tdiv_q_ui(q.v, x.v, 1);
        if (len > 3) {
            Mpz p;
            mpz_ui_pow_ui(p.v, 10, static_cast<unsigned long>(len - 3));
            mpz_tdiv_q(q.v, x.v, p.v);
        }
        std::string text = MpzText(q.v);
        benchmark::DoNotOptimize(text);
    }
}

// Each operation next to its mpz counterpart, size by size, so the rows read as pairs.
const bool kRegistered = [] {
    struct Pair {
        const char* ours;
        void (*oursFn)(benchmark::State&);
        const char* gmp;
        void (*gmpFn)(benchmark::State&);
    };
    const Pair pairs[] = {
        {"GalaxyAdd", GalaxyAdd, "mpz_add", MpzAdd},
        {"GalaxyMut", GalaxyMut, "mpz_mul", MpzMul},
        {"GalaxyDiv", GalaxyDiv, "mpz_tdiv_q", MpzDiv},
        {"CmpBigInt", CmpBigInt, "mpz_cmp", MpzCmp},
        {"UnitFormat", UnitFormat, "mpz_unit_digits", MpzUnitFormat},
    };
    for (const Pair& p : pairs) {
        for (int digits : {20, 60, 100}) {
            benchmark::RegisterBenchmark(p.ours, p.oursFn)->Arg(digits);
            benchmark::RegisterBenchmark(p.gmp, p.gmpFn)->Arg(digits);
        }
    }
    return true;
}();

}  // namespace
