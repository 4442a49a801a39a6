// app/program/main.cpp: the program's entry point: the arguments are kept with the bytes the
// system gave them (the toolkit drops a file name that is not UTF-8), then the toolkit starts
// the application object.
#include "app/ui/varnoth_app.h"

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(varnoth::Dravo5App);

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    varnoth::Dravo5App::KeepSystemArguments(std::move(arguments));
    return wxEntry(argc, argv);
}
