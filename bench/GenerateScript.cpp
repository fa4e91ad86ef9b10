// Writes a generated script of N pages as a .qvx document and as RTF, with the editor's own writers.
#include "ScriptBenchSupport.h"

#include <QGuiApplication>

#include <exception>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr << "usage: GenerateScript PAGES [FOLDER]\n"
                 "Writes FOLDER/script-PAGES.qvx and FOLDER/script-PAGES.rtf (FOLDER: the current folder).\n";
    // Returned through main as the exit status for bad arguments; a run that fails after they were
    // accepted ends with 1 instead.
    return 2;
}

int Generate(int pages, const std::string& folder)
{
    scriptbench::WorkFolder work;
    scriptbench::KeepUserFoldersIn(work);
    // Qt keeps referring to argc and argv for as long as the application object lives, so these
    // locals are declared before it and outlive it.
    int argc = 1;
    char name[] = "GenerateScript";
    char* argv[] = {name, nullptr};
    QGuiApplication qt(argc, argv);
    scriptbench::ProgramServices services;

    const scriptgen::Script script = scriptgen::Generate(pages);
    scriptbench::NewDocument made;
    scriptbench::FillDocument(made.document, script);
    const std::string stem = folder + "/script-" + std::to_string(pages);
    // Both texts are made in memory before either file is saved, so a writer that throws leaves
    // neither file of this run behind.
    const std::string qvx = scriptbench::WriteDocument(made.document);
    const std::string rtf = scriptbench::WriteRtf(made.document);
    scriptbench::SaveFile(stem + ".qvx", qvx);
    scriptbench::SaveFile(stem + ".rtf", rtf);
    std::cout << stem << ".qvx: " << script.body.size() << " elements, " << qvx.size() << " bytes\n"
              << stem << ".rtf: " << rtf.size() << " bytes\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return Usage();
    int pages = 0;
    try {
        // Text that doesn't start with a number, or one too large for an int, throws and ends in
        // the usage text.
        pages = std::stoi(argv[1]);
    } catch (const std::exception&) {
        return Usage();
    }
    if (pages < 1 || pages > 100000)
        return Usage();
    try {
        return Generate(pages, argc == 3 ? argv[2] : ".");
    } catch (const QSException& e) {
        std::cerr << "GenerateScript: " << e.GetMessage() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "GenerateScript: " << e.what() << "\n";
    }
    // Reached only after a handler above has printed its message.
    return 1;
}
