#include "tools/CompilerMessages.h"

#include "tools/numbering/MessagePlaces.h"
#include "tools/numbering/MessageReferences.h"

CompilerMessages::CompilerMessages(std::string_view mapText, std::string_view mapName)
    : m_text(mapText), m_name(mapName) {
  m_blocks.Read(m_text);
}

std::vector<CompilerMessage> CompilerMessages::Locate(std::string_view log) const {
  std::vector<CompilerMessage> found;
  MessagePlaces places(m_text, m_blocks, m_name);
  while (!log.empty()) {
    const std::size_t end = log.find_first_of("\r\n");
    std::string_view line = log.substr(0, end);
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    line = WithoutProgress(line);
    for (const MessageReference& reference : FindMessageReferences(line)) {
      MessagePlaces::Place place;
      if (!places.Find(reference, place)) continue;
      CompilerMessage message;
      message.text = std::string(line);
      message.line = place.line;
      message.offset = place.offset;
      // The entity and brush that hold the place, whatever the message named it by.
      message.place = place.holder;
      if (reference.kind != MessageReference::Kind::Line) {
        const BlockIndex::Holder holder = m_blocks.At(place.offset);
        if (holder.entity) message.place = "Entity " + std::to_string(holder.entity->entity);
        if (holder.brush) message.place += ", Brush " + std::to_string(holder.brush->brush);
      }
      if (!message.place.empty()) message.place += ", ";
      message.place += "line " + std::to_string(place.line + 1);
      found.push_back(std::move(message));
    }
  }
  return found;
}

std::string CompilerMessageLabel(const CompilerMessage& message) { return message.place + ": " + message.text; }
