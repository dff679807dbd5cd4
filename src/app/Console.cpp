/*
 * Prints a fatal message, waits for Enter only when standard input is a terminal, then exits with
 * status -1.
 */
#include "app/Console.h"

#include <unistd.h>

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
    std::exit(-1);
}
