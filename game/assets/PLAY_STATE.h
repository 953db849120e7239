#pragma once

// Where a pooled sound emitter is: sounding, ended, handed back.
enum class PLAY_STATE {
    playing = 0,
    stopped = 1,
    recycled = 2,
};
