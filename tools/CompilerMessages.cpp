/*
 * Finds the places in a map's text that the lines of a compiler's log refer to, with one result
 * for each reference found. Locate collects the references first, so that one reading of the map
 * serves them all, and keeps the places for later calls. It changes that store although it is
 * const, so calls on one object must not overlap between threads.
 */
#include "tools/CompilerMessages.h"

#include "tools/numbering/MessageReferences.h"

#include <utility>

CompilerMessages::CompilerMessages(std::string_view mapText, std::string_view mapName)
    : m_text(mapText), m_name(mapName) {}

std::vector<CompilerMessage> CompilerMessages::Locate(std::string_view log) const {
  // The log's lines without their progress counts, and their references.
  std::vector<std::pair<std::string_view, std::vector<MessageReference>>> lines;
  bool known = m_places != nullptr;
  while (!log.empty()) {
    const std::size_t end = log.find_first_of("\r\n");
    const std::string_view line = WithoutProgress(log.substr(0, end));
    // Of "\r\n" only the "\r" goes here; the empty line that follows has no references and is
    // skipped.
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    std::vector<MessageReference> references = FindMessageReferences(line);
    if (references.empty()) continue;
    for (const MessageReference& reference : references) known = known && m_places->Wants(reference);
    lines.emplace_back(line, std::move(references));
  }
  // One unknown reference means reading the map again, and all must be asked for before Read.
  if (!known) {
    m_places = std::make_unique<MessagePlaces>(m_name);
    for (const auto& line : lines)
      for (const MessageReference& reference : line.second) m_places->Want(reference);
    m_places->Read(m_text);
  }
  std::vector<CompilerMessage> found;
  for (const auto& [line, references] : lines) {
    for (const MessageReference& reference : references) {
      MessagePlaces::Place place;
      if (!m_places->Find(reference, place)) continue;
      CompilerMessage message;
      message.text = std::string(line);
      message.line = place.line;
      message.offset = place.offset;
      // The entity and brush that hold the place, whatever the message named it by.
      message.place = place.holder;
      if (!message.place.empty()) message.place += ", ";
      message.place += "line " + std::to_string(place.line + 1);
      found.push_back(std::move(message));
    }
  }
  return found;
}

std::string CompilerMessageLabel(const CompilerMessage& message) { return message.place + ": " + message.text; }
