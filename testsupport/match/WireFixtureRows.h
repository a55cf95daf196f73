#pragma once
// The byte-fixture check the mode wire tests share: each message encodes to its hex
// fixture, and the type its header names decodes the fixture back to the same bytes.
//
//   testsupport::ExpectWireRows({{&accept, "19 08 01"}, {&vote, "20 08 01 10 01"}});
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

#include "match/tests/MatchTestSupport.h"

namespace scrivora::testsupport {

struct WireRow {
    const PartyMessage* message;
    const char* hex;
};

inline void ExpectWireRows(std::initializer_list<WireRow> rows) {
    for (const auto& [message, hex] : rows) {
        SCOPED_TRACE(message->TypeName());
        const platform::Bytes payload = match_test::PayloadOf(*message);
        EXPECT_EQ(match_test::Hex(payload), match_test::Canon(hex));
        const MessageType* type = PartyMessageTypes::Headers().FindByHeader(payload[0]);
        ASSERT_NE(type, nullptr);
        auto back = type->create();
        ASSERT_TRUE(back->DecodeBody(std::span<const std::uint8_t>(payload).subspan(1)).Ok());
        EXPECT_EQ(match_test::Hex(match_test::PayloadOf(*back)), match_test::Canon(hex));
    }
}

}  // namespace scrivora::testsupport
