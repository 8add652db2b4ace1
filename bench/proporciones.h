#pragma once

// A benchmark measured against its floor is registered twice under one label: "<label>/piso" for the
// floor (the same work done by a plain tool) and "<label>/propio" for our code. The shared main runs
// them and prints, for each label, "<label>: <ours / floor>x floor" with the best time of each side.
#define VANDREL_PISO "/piso"
#define VANDREL_PROPIO "/propio"
