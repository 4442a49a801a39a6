// app/program/main.cpp: the program's entry point: the toolkit starts the application object.
#include "app/ui/varnoth_app.h"

wxIMPLEMENT_APP(varnoth::Dravo5App);
