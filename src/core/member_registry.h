#pragma once
// Up to 30 registered members, each with a 31-character pay string, and the shop-wide time
// bands and overtime settings.

#include <QString>
#include <array>

namespace hm {

inline constexpr int kMaxMembers = 30;

// What the registry holds when its files are missing or damaged.
inline const QString kErrorName = QStringLiteral("エラー");
inline const QString kFileErrorName = QStringLiteral("ファイルエラー");
inline const QString kErrorPayString =
    QStringLiteral("エラー・・・時給　　000000　0000　0000　0000");

struct Bands {
    float overtime_threshold = 8.0f;  // daily overtime threshold, hours
    float overtime_premium = 1.25f;   // overtime premium
    float early_start = 6.0f;         // early-morning band
    float early_end = 8.0f;
    float late_start = 22.0f;  // late-night band
    float late_end = 6.0f;
    bool operator==(const Bands&) const = default;
};

struct MemberRegistry {
    int count = 1;                                 // always 1..30 once loaded
    std::array<QString, kMaxMembers> names;        // in list order; mem.dat
    std::array<QString, kMaxMembers> pay_strings;  // by the same index; jyoho.dat
    Bands bands;

    // The values used when the member files cannot be read.
    static MemberRegistry fallback();
};

// Each band value replaced by its default when out of range, in the order they are read.
// The checks are the ones start-up and opening a saved week apply.
float checked_overtime_threshold(float v);
float checked_overtime_premium(float v);
float checked_early(float v, float fallback);
void check_early_pair(Bands& b);
float checked_late_start(float v);
float checked_late_end(float v);
void check_late_pair(Bands& b);
// All of the above, in order.
void check_bands(Bands& b);

}  // namespace hm
