/*
 * Hands the command-line arguments to the catalogue tool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/catalogue/core/CatalogueTool.h"

int main(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Trickfield::RunCatalogueTool(args, std::cout, std::cerr);
}
