// Differential test of the digit-string arithmetic against GMP on seeded random numbers of
// 1 to 120 digits, 10,000 cases per operation.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/NumberUtil.h"

namespace hx {
namespace {

constexpr int kCases = 10000;

class Mpz {
  public:
    explicit Mpz(const std::string& text) { mpz_init_set_str(v_, text.c_str(), 10); }
    Mpz() { mpz_init(v_); }
    ~Mpz() { mpz_clear(v_); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_t& get() { return v_; }
    std::string Text() const {
        std::unique_ptr<char, void (*)(void*)> s(mpz_get_str(nullptr, 10, v_), std::free);
        return std::string(s.get());
    }

  private:
    mpz_t v_;
};

class RandomNumbers {
  public:
    explicit RandomNumbers(std::uint64_t seed) : rng_(seed) {}
    // A canonical number of 1 to 120 digits (no leading zeros); short ones are more frequent
    // than a flat length draw would make them, so carries across small lengths get covered.
    std::string Next() {
        std::uniform_int_distribution<int> len(1, 120);
        std::uniform_int_distribution<int> digit(0, 9);
        std::uniform_int_distribution<int> first(1, 9);
        std::uniform_int_distribution<int> style(0, 9);
        const int n = style(rng_) < 3 ? std::min(len(rng_), 8) : len(rng_);
        const int kind = style(rng_);
        std::string s;
        for (int i = 0; i < n; ++i) {
            // Runs of 9s and 0s stress carries and borrows.
            const int d = kind == 0 ? 9 : (kind == 1 && i > 0 ? 0 : digit(rng_));
            s += static_cast<char>('0' + d);
        }
        if (n > 1 && s[0] == '0') {
            s[0] = static_cast<char>('0' + first(rng_));
        }
        return s;
    }
    std::mt19937_64& rng() { return rng_; }

  private:
    std::mt19937_64 rng_;
};

TEST(NumberUtilGmpTest, AddMatchesGmp) {
    RandomNumbers gen(20260101);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next(), b = gen.Next();
        Mpz x(a), y(b), r;
        mpz_add(r.get(), x.get(), y.get());
        ASSERT_EQ(NumberUtil::GalaxyAdd(a, b), r.Text()) << a << " + " << b;
    }
}

TEST(NumberUtilGmpTest, SubMatchesGmp) {
    RandomNumbers gen(20260102);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next();
        // Every fourth case subtracts a number from itself or from a close neighbour.
        const std::string b =
            i % 4 == 0 ? NumberUtil::GalaxyAdd(a, std::to_string(i % 3)) : gen.Next();
        Mpz x(a), y(b), r;
        mpz_sub(r.get(), x.get(), y.get());
        ASSERT_EQ(NumberUtil::GalaxySub(a, b), r.Text()) << a << " - " << b;
    }
}

TEST(NumberUtilGmpTest, MulMatchesGmp) {
    RandomNumbers gen(20260103);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next(), b = gen.Next();
        Mpz x(a), y(b), r;
        mpz_mul(r.get(), x.get(), y.get());
        ASSERT_EQ(NumberUtil::GalaxyMut(a, b), r.Text()) << a << " x " << b;
    }
}

TEST(NumberUtilGmpTest, DivMatchesGmp) {
    RandomNumbers gen(20260104);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next();
        std::string b = gen.Next();
        if (b == "0") {
            b = "7";
        }
        Mpz x(a), y(b), r;
        mpz_tdiv_q(r.get(), x.get(), y.get());
        ASSERT_EQ(NumberUtil::GalaxyDiv(a, b), r.Text()) << a << " / " << b;
    }
}

// Divisors and dividends at the edges of the nine-digit limbs and of the 38 digits that fit in
// 128 bits: the quotient estimate's corrections and its rare add-back, remainders of one less
// than the divisor, quotients of all nines.
TEST(NumberUtilGmpTest, DivAtLimbEdgesMatchesGmp) {
    std::vector<std::string> divisors;
    std::vector<std::string> quotients;
    for (int k : {1, 8, 9, 10, 17, 18, 19, 20, 26, 27, 28, 37, 38, 39, 45, 60}) {
        const std::string zeros(static_cast<std::size_t>(k), '0');
        const std::string nines(static_cast<std::size_t>(k), '9');
        divisors.push_back(nines);
        divisors.push_back("1" + zeros);
        divisors.push_back("1" + zeros.substr(1) + "1");
        divisors.push_back("5" + zeros);
        divisors.push_back("4" + nines);
        divisors.push_back("49999999" + std::string(static_cast<std::size_t>(k), '0') + "1");
        divisors.push_back("1000000001" + zeros);
        quotients.push_back(nines);
        quotients.push_back("1" + zeros);
        quotients.push_back("999999998" + nines);
    }
    for (const std::string& d : divisors) {
        Mpz dv(d);
        for (const std::string& q : quotients) {
            // a = d x q + (d - 1), and a = d x q.
            Mpz qv(q), a, aLess, dm1;
            mpz_mul(a.get(), dv.get(), qv.get());
            mpz_sub_ui(dm1.get(), dv.get(), 1);
            mpz_add(aLess.get(), a.get(), dm1.get());
            ASSERT_EQ(NumberUtil::GalaxyDiv(a.Text(), d), q) << a.Text() << " / " << d;
            ASSERT_EQ(NumberUtil::GalaxyDiv(aLess.Text(), d), q) << aLess.Text() << " / " << d;
            Mpz r;
            mpz_tdiv_q(r.get(), qv.get(), dv.get());
            ASSERT_EQ(NumberUtil::GalaxyDiv(q, d), r.Text()) << q << " / " << d;
        }
    }
}

TEST(NumberUtilGmpTest, CompareMatchesGmp) {
    RandomNumbers gen(20260105);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next();
        const std::string b = i % 5 == 0 ? a : gen.Next();
        Mpz x(a), y(b);
        const int c = mpz_cmp(x.get(), y.get());
        const int expected = c > 0 ? 1 : (c < 0 ? -1 : 0);
        ASSERT_EQ(NumberUtil::CmpBigInt(a, b), expected) << a << " ? " << b;
        ASSERT_EQ(NumberUtil::CompareTwoStringNum(a, b), expected) << a << " ? " << b;
        ASSERT_EQ(NumberUtil::Compare(a, b), expected >= 0);
    }
}

TEST(NumberUtilGmpTest, FactorProductMatchesGmp) {
    RandomNumbers gen(20260106);
    std::uniform_real_distribution<double> factor(0.0, 40.0);
    for (int i = 0; i < kCases; ++i) {
        const std::string a = gen.Next();
        const double f = i % 7 == 0 ? static_cast<double>(static_cast<float>(factor(gen.rng())))
                                    : factor(gen.rng());
        // floor(a x f) with f = m x 2^e exactly.
        int e = 0;
        const double m = std::frexp(f, &e);
        Mpz x(a), r;
        mpz_mul_ui(r.get(), x.get(), static_cast<unsigned long>(std::ldexp(m, 53)));
        e -= 53;
        if (e >= 0) {
            mpz_mul_2exp(r.get(), r.get(), static_cast<mp_bitcnt_t>(e));
        } else {
            mpz_fdiv_q_2exp(r.get(), r.get(), static_cast<mp_bitcnt_t>(-e));
        }
        ASSERT_EQ(NumberUtil::MulFactorFloor(a, f), r.Text()) << a << " x " << f;
    }
}

}  // namespace
}  // namespace hx
