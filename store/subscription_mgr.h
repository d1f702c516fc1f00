#pragma once
// The VIP subscription: its three plans, the subscriber's gold factor and the grant. A plan
// runs for its days from the grant (a renewal starts again from the later of now and the
// stored end); the stored end is checked when billing starts, and the host's message that a
// subscription expired or was cancelled ends it at once.
#include <array>
#include <string>

class SubscriptionMgr {
public:
    static constexpr float GoldFactor = 1.2f;
    static constexpr const char* sub1week = "quorvel.vip7.499";
    static constexpr const char* sub1month = "quorvel.vip30.1299";
    static constexpr const char* sub1year = "quorvel.vip365.6999";
    static constexpr std::array<const char*, 3> subtypes = {sub1week, sub1month, sub1year};
    static constexpr std::array<int, 3> kPlanDays = {7, 30, 365};
    static constexpr std::array<double, 3> kPlanPrice = {4.99, 12.99, 69.99};
    static constexpr int kJoinStamina = 10;

    // The plan index of a product id; -1 when it is none of the three.
    static int PlanOf(const std::string& productId);
    static bool isSubscribed();
    // A subscriber's level gold: 1.2 times, cut toward zero; others' gold unchanged.
    static int CalculateVIPGoldReward(int gold);
    // The grant of a plan: the cap of 30, 10 stamina on joining below 30, the subscribed
    // mark, one more purchase for the adverts, the plan's end. Saves nothing itself.
    static void SubSuccessHandle(const std::string& productId);
    // Ends the subscription (mark off, cap back to 20) and saves; nothing when none runs.
    static void EndSubscription(const std::string& why);
    // At start: a stored end already passed ends the subscription.
    static void CheckStoredEnd();
};
