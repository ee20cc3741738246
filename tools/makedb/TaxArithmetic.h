#pragma once

#include <array>

namespace makedb {

// The arithmetic with which the program itself figures bills (adjustment window, late billing),
// so that a demo bill looks as if the program had figured it.

// x rounded to n places, halves upwards, the integer part taken from the 15-digit text of
// x * 10^n + 0.5 (so 1.005 gives 1.01).
double roundHalfUp(double x, int n = 2);
// A double taken to money: four decimals, halves to even.
double toMoney4(double x);
// A whole number, halves to even.
long long wholeEven(double x);

// A face amount: mills / 1000 x base, rounded to cents.
double faceAmount(double mills, double base);
// Discount and penalty amounts by the rate rule (full amounts due, not differences).
double discountAmount(double face, double percent);
double penaltyAmount(double face, double percent);
// The same by the county rule: the percentage share is taken to money first.
double countyDiscountAmount(double face, double wholePercent);
double countyPenaltyAmount(double face, double wholePercent);

struct Installments
{
    std::array<double, 3> face{};
    std::array<double, 3> penalty{};
};
// The school total split into three installments, the missing cents going to the first ones;
// the first installment has no penalty amount.
Installments splitInstallments(double base, double penaltyPercent);

} // namespace makedb
