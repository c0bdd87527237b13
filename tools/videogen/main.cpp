// Writes the sample videos of the working folder into the folder given.
#include "VideoGen.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tl_videogen <video folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    videogen::Options ogg;
    for (const char* name : {"MG1Anweisung_TL.ogg", "MG1Tutorial_TL.ogg", "MG1WinJorin_TL.ogg"})
        if (!videogen::WriteOgg(folder + "/" + name, ogg))
            return 1;
    videogen::Options avi;
    return videogen::WriteAv(folder + "/court_screen.avi", avi, videogen::Container::kAvi) ? 0 : 1;
}
