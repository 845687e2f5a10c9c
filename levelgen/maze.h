// The labyrinth: a perfect maze of 49 x 24 maze cells drawn into map columns 1..98 and
// rows 1..48 with walls one cell thick; every floor cell reaches every other by one path.
#pragma once

void BuildMaze();
