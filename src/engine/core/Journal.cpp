/*
 * Collects entries in memory, one list per channel, in a single state shared by all callers.
 * Recording creates a channel on first use, and draining hands over its list and leaves it empty.
 */
#include "engine/core/Journal.h"

#include <iostream>
#include <map>

namespace engine {

namespace {

struct State {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::vector<Journal::Entry>, std::less<>> channels;
    bool echoLog = false;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void Journal::record(std::string_view channel, Entry entry) {
    auto& channels = state().channels;
    auto it = channels.find(channel);
    if (it == channels.end()) {
        it = channels.emplace(std::string(channel), std::vector<Entry>{}).first;
    }
    it->second.push_back(std::move(entry));
}

std::vector<Journal::Entry> Journal::drain(std::string_view channel) {
    auto& channels = state().channels;
    auto it = channels.find(channel);
    if (it == channels.end()) {
        return {};
    }
    std::vector<Entry> drained = std::move(it->second);
    it->second.clear();
    return drained;
}

void Journal::clear() {
    // Drops the entries of every channel but keeps the echo setting.
    state().channels.clear();
}

void Journal::setEchoLog(bool echo) {
    state().echoLog = echo;
}

void log(std::string line) {
    if (state().echoLog) {
        // Written before the record below, which moves the line away.
        std::cerr << line << '\n';
    }
    Journal::record("log", {std::move(line)});
}

}  // namespace engine
