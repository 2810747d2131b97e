// The bytes of the vehicles file: cereal's own reader agrees with ours, and no damaged or hostile
// input is read past its end, allocated for, or taken as records.
#include <gtest/gtest.h>

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "game/state/vehicle_info_archive.h"
#include "game/state/vehicle_records_file.h"

namespace parkade {

namespace {

// Covers long, short and empty texts, fractional and whole stats, both lock states and a negative
// count. The byte offsets further down are worked out from the first record's texts, so a change
// to them must be repeated there.
std::vector<VehicleInfo> TwoRecords() {
    VehicleInfo a;
    a.VehicleName = "Compact";
    a.Layout = "Hatchback, 5 seats";
    a.Speed = "170 km/h";
    a.Bar1 = 62.5f;
    a.Bar5 = 100;
    a.Price = 0;
    a.UpgradeNo = 2;
    a.UpgradePrice = 3;
    VehicleInfo b = a;
    b.VehicleName = "Bus \xE2\x80\x94 long";  // any bytes in a text
    b.VehicleLocked = true;
    b.Price = 650;
    b.UpgradeNo = -1;
    return {a, b};
}

TEST(VehicleRecordsFile, WrittenRecordsReadBackByUsAndByCerealAlike) {
    const std::vector<VehicleInfo> records = TwoRecords();
    const std::string bytes = EncodeVehicleRecords(records);
    std::string error;
    auto ours = DecodeVehicleRecords(bytes, error);
    ASSERT_TRUE(ours) << error;
    EXPECT_EQ(*ours, records);

    // Opened as binary, because a text stream may translate line endings on some platforms and
    // alter the bytes.
    std::istringstream in(bytes, std::ios::binary);
    cereal::PortableBinaryInputArchive ar(in);
    std::vector<VehicleInfo> theirs;
    ar(theirs);
    EXPECT_EQ(theirs, records);

    // No records is a valid file: the result must hold an empty list, which is different from the
    // empty optional that means refusal.
    auto none = DecodeVehicleRecords(EncodeVehicleRecords({}), error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
}

TEST(VehicleRecordsFile, EveryCutShortFileIsRefused) {
    const std::string bytes = EncodeVehicleRecords(TwoRecords());
    // Tries each length from nothing up to one byte short. A cut exactly between the two records
    // must fail as well, because the count still promises two.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(DecodeVehicleRecords(std::string_view(bytes).substr(0, n), error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// Offsets into the encoding of TwoRecords(): the endianness byte, then the count.
constexpr size_t kCountAt = 1;
// The count takes 8 bytes, so the first record begins at 1 + 8 = 9, with the length of its first
// text.
constexpr size_t kFirstTextAt = kCountAt + 8;

// Overwrites `width` bytes in place and leaves the file's length as it was. In little-endian order
// the low bytes come first, so a width of 1 writes just the lowest byte of `value`. `at + width`
// must stay within the encoding.
std::string Patched(size_t at, uint64_t value, size_t width = 8) {
    std::string bytes = EncodeVehicleRecords(TwoRecords());
    std::memcpy(bytes.data() + at, &value, width);  // the file is little-endian, as is this machine
    return bytes;
}

TEST(VehicleRecordsFile, DamagedFieldsAreRefusedBeforeAnythingIsAllocatedForThem) {
    const std::string good = EncodeVehicleRecords(TwoRecords());
    // The lock flag of the first record: after ten texts and five floats and the price.
    size_t lockAt = kFirstTextAt;
    // Each text is an 8-byte length and then its characters. The ten texts take 80 + 7 + 18 + 8 =
    // 113 bytes, which moves the offset from 9 to 122.
    for (const std::string& s : {std::string("Compact"), std::string("Hatchback, 5 seats"),
                                 std::string(), std::string(), std::string(), std::string(),
                                 std::string(), std::string(), std::string(),
                                 std::string("170 km/h")})
        lockAt += 8 + s.size();
    // Five 4-byte floats and the 4-byte price lead from 122 to 146. Going back 24 from there, as
    // one case below does, lands on the first stat.
    lockAt += 5 * 4 + 4;
    // The first record is unlocked, so its flag must be 0. Any other value means the offset is off
    // and the patched cases would damage the wrong field.
    ASSERT_EQ(good[lockAt], 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t nanBits;
    // Copies the bit pattern, since Patched takes an integer and converting a NaN to one by value
    // is undefined.
    std::memcpy(&nanBits, &nan, 4);

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each reason is a piece of the expected message, so a case passes only if its own check
    // refused it, not just some check. A count of 2^62 times a record's size does not fit in 64
    // bits, so the count has to be weighed against the bytes left without that product wrapping
    // round.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not an archive", std::string("\x07", 1) + good.substr(1), "header"},
        {"a huge count", Patched(kCountAt, uint64_t{1} << 62), "records but holds"},
        {"one record more than the bytes hold", Patched(kCountAt, 3), "records but holds"},
        {"a huge text", Patched(kFirstTextAt, ~uint64_t{0}), "longer than"},
        {"a lock flag of 2", Patched(lockAt, 2, 1), "lock flag"},
        {"a stat that is not a number", Patched(lockAt - 4 - 20, nanBits, 4), "not a number"},
        {"bytes after the records", good + "xyz", "follow the records"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeVehicleRecords(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(VehicleRecordsFile, RandomBytesAreNeverTakenForRecords) {
    // The seed is fixed, so every run tries the same inputs and a failing round can be repeated.
    std::mt19937 random(20);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 400, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        // Without this nearly all rounds would end at the first byte. Even rounds carry a valid
        // header and so exercise the checks on the count and the fields.
        if (round % 2 == 0 && !bytes.empty()) bytes[0] = 1;  // past the header check
        std::string error;
        EXPECT_FALSE(DecodeVehicleRecords(bytes, error)) << round;
    }
}

}  // namespace
}  // namespace parkade
