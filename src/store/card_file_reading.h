// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How DecodeCardFile reads the cards of a card file fast; private to the store. A card record
// of the usual kind is read in one pass, its texts copied into the load's arena as it goes, and
// the cards of a large file are read in parts side by side. The result is always the one of
// reading every record item by item, one after another, as the object stream and TCards::Read
// define them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/card_file.h"
#include "store/object_stream.h"

namespace vocanto {

// Reads the `n` cards a card file announces from the reader's position in `bytes` (the bytes
// it reads) into file.cards, up to the first card that does not come back whole, and counts
// their compartment values into file.valueCounts. `cardsPerPart` as DecodeCardFile takes it;
// file.decodedInParts tells how many parts the cards were read in.
void ReadCards(DecodedCardFile& file, ipstream& in, std::string_view bytes, std::int32_t n,
               std::size_t cardsPerPart);

}  // namespace vocanto
