#pragma once
// The chat link's state that lives for the whole run, and the leaderboard order.
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Viewers' points by nickname (ordered by UTF-16 code units, so case-sensitive); never cleared.
extern std::map<QString, int32_t> viewerScores;
// Whether the channel has been joined on the current connection (reset by each connect).
extern bool channelJoined;

// The chat log keeps the last this many lines, so an evening's stream cannot grow it without end.
constexpr int kChatLogMaxLines = 10000;

// The scores by points from highest to lowest; equal points keep the map's nickname order.
std::vector<std::pair<QString, int32_t>> FlipScoreMap(const std::map<QString, int32_t>& scores);
