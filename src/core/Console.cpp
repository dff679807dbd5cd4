#include "core/Console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

void consolePause() {
    if (!isatty(STDIN_FILENO)) {
        return;
    }
    std::cout << "Press Enter to continue . . ." << std::endl;
    std::string ignored;
    std::getline(std::cin, ignored);
}

void fatalError(const std::string& message) {
    std::cout << message << std::endl;
    consolePause();
    // Ends at once, without global destructors: the game may be half built, and those would tear
    // down globals (the camera list, the texture cache) under objects that are never destroyed.
    std::fflush(nullptr);
    std::_Exit(-1);
}
