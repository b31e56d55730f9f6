#pragma once
// The readable JSON form of set files:
//   {"version": V, "nodes": [NODE, ...]}
// with each NODE holding the seven record fields, the view states and its
// "children".

#include <nlohmann/json.hpp>

#include "library/item_tree.h"

namespace wl {

// Deeper trees are refused by both directions of the conversion.
inline constexpr std::size_t kMaxJsonDepth = 1000;

nlohmann::ordered_json treetojson(const ItemTree& tree, int version);
// Fields left out get what the program gives a node it creates. Raises
// std::runtime_error (or nlohmann::json::exception) on malformed input.
void treefromjson(const nlohmann::json& document, ItemTree& tree);

// The tree-section version of a plain set file's bytes, 0 when unknown.
int setfileversion(std::span<const std::uint8_t> file);

}  // namespace wl
