#pragma once
// Names of the host classes and methods the game calls, and of the objects and methods the
// host answers to. The game and every host spell them from here.

namespace qv::host {

// Billing bridge (static).
inline constexpr const char* kBillingClass = "quorvel.KelPurchase";
inline constexpr const char* kStartService = "StarService";   // no arguments; prices follow as messages
inline constexpr const char* kPurchaseItem = "purchaseItem";  // product id
// product id, order id -> bool: whether the store made that order of that product.
inline constexpr const char* kVerifyPurchase = "verifyPurchase";

// Analytics relay (static); the first argument of each is the event name.
inline constexpr const char* kAnalyticsClass = "quorvel.FireBaseLogEvent";
inline constexpr const char* kRelayMethods[] = {
    "LogEvent",        "LogLevelEvent",   "LogItemEvent",    "LogPurchaseEvent", "LogResourceEvent",
    "LogRewardAdEvent", "LogUpgradeEvent", "LogGetCharEvent", "LogUserStatus"};

// The game's activity: static operations, and the instance reached as Host::CurrentActivity.
inline constexpr const char* kActivityClass = "quorvel.GameActivity";
inline constexpr const char* kRateUs = "RateUs";                  // static, no arguments
inline constexpr const char* kQueryDebugMode = "QueryDebugMode";  // static; answered by OnDebug
inline constexpr const char* kLoginFacebook = "loginFacebook";    // answered by OnFacebookLoggedIn
inline constexpr const char* kIsFacebookLoggedIn = "IsFacebookLoggedIn";  // -> bool
inline constexpr const char* kLogOutFaceBook = "LogOutFaceBook";
inline constexpr const char* kFaceBookShare = "FaceBookShare";
inline constexpr const char* kSignInPlayGamesService = "SignInPlayGamesService";  // -> bool
inline constexpr const char* kSaveSnapshot = "saveSnapshot";  // JSON text; answered by OnSnapshotSaved
inline constexpr const char* kLoadSnapshot = "loadSnapshot";  // answered by OnSnapshotLoaded

// The platform's locale: static getDefault gives a locale object.
inline constexpr const char* kLocaleClass = "java.util.Locale";
inline constexpr const char* kGetDefault = "getDefault";
inline constexpr const char* kGetLanguage = "getLanguage";
inline constexpr const char* kGetCountry = "getCountry";
inline constexpr const char* kToString = "toString";

// Where the answers go.
inline constexpr const char* kContextObject = "GameContext";
inline constexpr const char* kOnBuyComplete = "OnBuyComplete";                  // BuyResult JSON
inline constexpr const char* kOnTransactionsUpdated = "OnTransactionsUPdated";  // text, ignored
inline constexpr const char* kOnSnapshotLoaded = "OnSnapshotLoaded";            // JSON, or "nil"
inline constexpr const char* kOnSnapshotSaved = "OnSnapshotSaved";
inline constexpr const char* kOnGoogleSignInCompleted = "OnGoogleSignInCompleted";
inline constexpr const char* kOnDebug = "OnDebug";  // "true" or "false"
inline constexpr const char* kOnFacebookLoggedIn = "OnFacebookLoggedIn";
inline constexpr const char* kFetchParams = "FetchParams";                // "key:value"
inline constexpr const char* kOnSubscriptionEnded = "OnSubscriptionEnded";  // "expired" or "cancelled"
inline constexpr const char* kOnGetPurchasePrice = "OnGetPurchasePrice";  // PruchasePrice JSON
inline constexpr const char* kNilSnapshot = "nil";

}  // namespace qv::host
