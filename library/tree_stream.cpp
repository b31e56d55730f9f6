#include "library/tree_stream.h"

#include <array>
#include <vector>

#include "base/utf.h"

namespace wl {
namespace {

constexpr std::uint16_t kSignatureOpen = 0x2045;
constexpr std::uint16_t kSignatureClose = 0x2046;
constexpr std::size_t kSignatureSize = 12;

namespace statebit {
constexpr std::uint32_t kInitialized = 1u << 0;
constexpr std::uint32_t kExpanded = 1u << 5;
constexpr std::uint32_t kHasChildren = 1u << 6;
constexpr std::uint32_t kVisible = 1u << 7;
constexpr std::uint32_t kSelected = 1u << 8;
constexpr std::uint32_t kAllChildrenHidden = 1u << 10;
}  // namespace statebit

std::uint32_t statebits(const TreeNode& node) {
  std::uint32_t bits = statebit::kInitialized;
  if (node.expanded) bits |= statebit::kExpanded;
  if (node.visible) bits |= statebit::kVisible;
  if (node.selected) bits |= statebit::kSelected;
  if (node.childcount() > 0) {
    bits |= statebit::kHasChildren;
    bool allhidden = true;
    for (std::size_t i = 0; i < node.childcount(); ++i) allhidden &= !node.child(i)->visible;
    if (allhidden) bits |= statebit::kAllChildrenHidden;
  }
  return bits;
}

void writebody(ByteWriter& out, const TreeNode& node) {
  out.u32(static_cast<std::uint32_t>(node.childcount()));
  out.u32(node.height);
  out.u32(statebits(node));
  out.u8(node.alignment);
  out.u8(node.check_state);
  out.u8(static_cast<std::uint8_t>(node.check_type));
  out.u32(0);
}

void writechunk(ByteWriter& out, std::uint32_t type, std::span<const std::uint8_t> body) {
  out.u32(type);
  out.u32(static_cast<std::uint32_t>(body.size()));
  out.append(body);
}

// The end of a node chunk: caption and user chunks follow the base chunk.
void closenode(ByteWriter& out, TreeNode& node, std::size_t nodesizeat, std::size_t basesizeat,
               const TreeStreamWriteOptions& options) {
  out.patchu32(basesizeat, static_cast<std::uint32_t>(out.position() - basesizeat - 4));
  if (options.userchunk) {
    if (auto body = options.userchunk(node)) writechunk(out, chunk::kUser, *body);
  }
  const std::string caption = options.caption ? options.caption(node) : node.data.folder;
  if (!caption.empty()) {
    const std::u16string units = utf8to16(caption);
    ByteWriter text;
    for (const char16_t unit : units) text.u16(unit);
    writechunk(out, chunk::kCaption, text.bytes());
  }
  out.patchu32(nodesizeat, static_cast<std::uint32_t>(out.position() - nodesizeat - 4));
}

struct BodyValues {
  std::uint32_t childcount = 0;
  std::uint16_t height = kDefaultRowHeight;
  std::uint32_t states = 0;
  std::uint8_t alignment = kDefaultAlignment;
  std::uint8_t checkstate = 0;
  std::uint8_t checktype = 0;
};

BodyValues readv3body(ByteReader& in) {
  BodyValues body;
  body.childcount = in.u32();
  body.height = static_cast<std::uint16_t>(in.u32());
  body.states = in.u32();
  body.alignment = in.u8();
  body.checkstate = in.u8();
  body.checktype = in.u8();
  in.take(4);
  return body;
}

BodyValues readbody(ByteReader& in, std::uint16_t version) {
  if (version >= 3) return readv3body(in);
  BodyValues body;
  body.childcount = in.u32();
  body.height = static_cast<std::uint16_t>(in.u32());
  if (version == 1) {
    const std::uint8_t statebyte = in.u8();
    body.states = (statebyte & 0x7Fu) | statebit::kVisible;
    if (statebyte & 0x80u) body.states |= statebit::kSelected;
  } else {
    body.states = in.u16();
  }
  const std::size_t alignmentat = in.position();
  body.alignment = in.u8();
  body.checkstate = in.u8();
  body.checktype = in.u8();
  if (version == 1) return body;
  in.take(4);
  // A version 2 body whose alignment byte is 0 is really the 19-byte layout.
  if (body.alignment != 0) return body;
  in.seek(alignmentat - 10);
  return readv3body(in);
}

void applybody(TreeNode& node, const BodyValues& body) {
  node.height = body.height;
  node.expanded = (body.states & statebit::kExpanded) != 0;
  node.visible = (body.states & statebit::kVisible) != 0;
  node.selected = (body.states & statebit::kSelected) != 0;
  node.alignment = body.alignment;
  node.check_state = body.checkstate;
  node.check_type = static_cast<CheckType>(body.checktype);
}

std::uint16_t readsignature(ByteReader& in, bool appending) {
  if (in.size() < kSignatureSize) throw SetFileError(setfilemessage::kNotEnoughData);
  std::array<std::uint16_t, 6> units{};
  for (auto& unit : units) unit = in.u16();
  if (units[0] != kSignatureOpen || units[1] != 'V' || units[2] != 'T' ||
      units[5] != kSignatureClose) {
    throw SetFileError(appending ? setfilemessage::kUnknownVersion : setfilemessage::kWrongFormat);
  }
  if (units[3] == 0 || units[3] > kTreeStreamVersion) {
    throw SetFileError(setfilemessage::kUnknownVersion);
  }
  return units[3];
}

// Reads one node chunk (with all its descendants) into `node`. Nesting is
// handled with an explicit stack, so any depth the data can hold is fine.
void readnodechunk(ByteReader& in, TreeNode& node, ItemTree& tree, std::uint16_t version,
                   const TreeStreamReadOptions& options) {
  struct Frame {
    TreeNode* node;
    std::size_t end;
    std::uint32_t childrenleft;
  };
  std::vector<Frame> stack;
  auto open = [&](TreeNode& target) {
    if (in.u32() != chunk::kNode) throw SetFileError(setfilemessage::kAnchorMissing);
    const std::int32_t size = in.i32();
    if (size < 0) throw SetFileError(setfilemessage::kReadError);
    stack.push_back({&target, in.position() + static_cast<std::size_t>(size), 0});
  };
  open(node);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.childrenleft > 0) {
      --top.childrenleft;
      open(*tree.appendchild(*top.node));
      continue;
    }
    if (in.position() >= top.end) {
      if (in.position() != top.end) throw SetFileError(setfilemessage::kDataAfterEnd);
      stack.pop_back();
      continue;
    }
    const std::uint32_t type = in.u32();
    const std::int32_t size = in.i32();
    if (type == chunk::kBase) {
      const BodyValues body = readbody(in, version);
      applybody(*top.node, body);
      top.childrenleft = body.childcount;
      continue;
    }
    if (size < 0) throw SetFileError(setfilemessage::kReadError);
    const auto payload = in.take(static_cast<std::size_t>(size));
    if (type == chunk::kCaption) {
      top.node->data.folder = utf16lebytesto8(payload);
    } else if (type == chunk::kUser && options.onuserchunk) {
      options.onuserchunk(*top.node, payload);
    }
  }
}

}  // namespace

Bytes writetreesection(ItemTree& tree, const TreeStreamWriteOptions& options) {
  ByteWriter out;
  writetreesection(out, tree, options);
  return std::move(out.bytes());
}

void writetreesection(ByteWriter& out, ItemTree& tree, const TreeStreamWriteOptions& options) {
  for (const std::uint16_t unit : {kSignatureOpen, std::uint16_t{'V'}, std::uint16_t{'T'},
                                   kTreeStreamVersion, std::uint16_t{' '}, kSignatureClose}) {
    out.u16(unit);
  }
  out.u32(static_cast<std::uint32_t>(tree.toplevelcount()));

  struct Frame {
    TreeNode* node;
    std::size_t nextchild;
    std::size_t nodesizeat;
    std::size_t basesizeat;
  };
  std::vector<Frame> stack;
  auto open = [&](TreeNode* node) {
    out.u32(chunk::kNode);
    const std::size_t nodesizeat = out.position();
    out.u32(0);
    out.u32(chunk::kBase);
    const std::size_t basesizeat = out.position();
    out.u32(0);
    writebody(out, *node);
    stack.push_back({node, 0, nodesizeat, basesizeat});
  };
  for (std::size_t i = 0; i < tree.toplevelcount(); ++i) {
    open(tree.root().child(i));
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.nextchild < top.node->childcount()) {
        open(top.node->child(top.nextchild++));
        continue;
      }
      closenode(out, *top.node, top.nodesizeat, top.basesizeat, options);
      stack.pop_back();
    }
  }
}

void readtreesection(ItemTree& tree, std::span<const std::uint8_t> section,
                     const TreeStreamReadOptions& options) {
  ByteReader in(section);
  const std::uint16_t version = readsignature(in, options.appending);
  std::uint64_t count = UINT64_MAX;
  if (version >= 2) count = in.u32();
  for (; count > 0 && !in.atend(); --count) {
    readnodechunk(in, *tree.appendchild(tree.root()), tree, version, options);
  }
}

}  // namespace wl
