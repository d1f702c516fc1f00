#pragma once
// Additions to a balance (currencies, stones, stamina, book pages, counters of gains):
// they saturate at the balance's cap instead of overflowing, whatever a reward, a remote
// setting or a stored value says. data/README.md states the cap.
#include <algorithm>
#include <climits>

constexpr int kBalanceCap = 999999999;

// balance + amount, held to [INT_MIN, cap] (a balance already above the cap is not raised).
constexpr int AddToBalance(int balance, long long amount, int cap = kBalanceCap) {
    long long sum = (long long)balance + amount;
    if (amount > 0) return balance >= cap ? balance : int(std::min<long long>(sum, cap));
    return int(std::max<long long>(sum, INT_MIN));
}

// The same, written into the balance.
inline void Credit(int& balance, long long amount, int cap = kBalanceCap) { balance = AddToBalance(balance, amount, cap); }
