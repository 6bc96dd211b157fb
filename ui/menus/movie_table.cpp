/*
 * Defines the movie table that the movies screen reads.
 */
#include "ui/menus/movie_table.h"

// A movie's position here is both its list order and the index in its label name, menu_vid<index>.
// The first two entries use the same flags the main menu sets at start-up.
const SMovieEntry g_movieTable[kMovieCount] = {
    {"data/movies/logo.divX", "vid_logo"},          {"data/movies/prologue.divX", "vid_prologue"},
    {"data/movies/daytime.divX", "vid_daytime"},    {"data/movies/nighttime.divX", "vid_nighttime"},
    {"data/movies/CHAPa_01.divX", "vid_chapterA1"}, {"data/movies/CHAPa_02.divX", "vid_chapterA2"},
    {"data/movies/CHAPa_03.divX", "vid_chapterA3"}, {"data/movies/CHAPa_04.divX", "vid_chapterA4"},
    {"data/movies/CHAPm_01.divX", "vid_chapterM1"}, {"data/movies/CHAPm_02.divX", "vid_chapterM2"},
    {"data/movies/CHAPm_03.divX", "vid_chapterM3"}, {"data/movies/CHAPm_04.divX", "vid_chapterM4"},
    {"data/movies/ending.divX", "vid_ending"},
};
