// app/program/main.cpp: the program's entry point: the application object started with the
// program's arguments, whose file names keep the bytes the system gave them.
#include "app/ui/varnoth_app.h"

wxIMPLEMENT_APP_NO_MAIN(varnoth::Dravo5App);

int main(int argc, char** argv) {
    return varnoth::RunProgram(argc, argv);
}
