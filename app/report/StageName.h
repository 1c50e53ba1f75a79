#pragma once

#include <string>

class GameLocation;

// The template a stage was made from: its object's name without the instance's suffix.
std::string StageName(const GameLocation& location);
