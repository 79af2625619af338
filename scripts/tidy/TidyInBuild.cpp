// A plugin of clang-16 that runs the checks of .clang-tidy inside the compile of a source, on the syntax tree
// the compile has parsed anyway, and writes what they found next to the object: OBJECT.tidy. Parsing was most
// of what clang-tidy spent on a source of ours, and the sanitize tree parses every source already; the tidy
// stage (scripts/tidy.py) then takes each source's result from its object instead of parsing it once more.
// scripts/tidy/compile.sh adds it to each compile of the sanitize tree. The checks are those clang-tidy-16
// runs (the same libraries of libclang-16-dev, with the module of SkipSystemHeaders.cpp), limited to the files
// under the checkout as tidy.py limits them.
//
// Plugin arguments, paths relative to the folder the compile runs in: root=FOLDER, the checkout (findings
// outside it are dropped, as --header-filter drops them); key=FILE, the file holding the configuration key of tidy.py
// (the checks' version and every .clang-tidy), copied into the result so that tidy.py takes no result of another
// configuration.
//
// OBJECT.tidy: a first line "pomvale-tidy-result 1", then "key KEY", then either "usable COUNT" and the COUNT
// findings in clang-tidy's own form (0: the source is clean), or "unusable REASON" when this compile cannot stand for a
// run of clang-tidy (tidy.py then runs clang-tidy on the source itself).
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <clang-tidy/ClangTidy.h>
#include <clang-tidy/ClangTidyDiagnosticConsumer.h>
#include <clang-tidy/ClangTidyModule.h>
#include <clang-tidy/ClangTidyOptions.h>
#include <clang/AST/ASTConsumer.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Frontend/MultiplexConsumer.h>
#include <clang/StaticAnalyzer/Core/AnalyzerOptions.h>
#include <clang/StaticAnalyzer/Frontend/CheckerRegistry.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/MemoryBuffer.h>
#include <llvm/Support/Path.h>
#include <llvm/Support/raw_ostream.h>

// The analyzer treats every plugin of the compile as one of its own checker plugins and warns of one without its
// version; this one registers no checkers.
extern "C" const char clang_analyzerAPIVersionString[] = CLANG_ANALYZER_API_VERSION_STRING;

namespace {

using clang::tidy::ClangTidyContext;
using clang::tidy::ClangTidyDiagnosticConsumer;
using clang::tidy::ClangTidyError;

// Why the analyzer of this compile would not run as clang-tidy runs it, or empty: clang-tidy passes the
// ExtraArgs of .clang-tidy to its compile, and here only the analyzer's settings among them can be checked
// (compile.sh passes them on the compile's command line).
std::string ExtraArgsMissing(const std::vector<std::string>& extraArgs, const clang::AnalyzerOptions& analyzer) {
    for (std::size_t i = 0; i < extraArgs.size(); ++i) {
        if (extraArgs[i] == "-Xclang") continue;
        if (extraArgs[i] == "-analyzer-config" && i + 2 < extraArgs.size() && extraArgs[i + 1] == "-Xclang") {
            const std::string& setting = extraArgs[i + 2];
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos) return "the ExtraArgs setting '" + setting + "' has no '='";
            const auto found = analyzer.Config.find(setting.substr(0, equals));
            if (found == analyzer.Config.end() || found->second != setting.substr(equals + 1))
                return "the compile does not set the analyzer's " + setting + " of ExtraArgs";
            i += 2;
            continue;
        }
        return "ExtraArgs holds '" + extraArgs[i] + "', which only a run of clang-tidy passes";
    }
    return {};
}

// A path of a finding as a whole one: ccache hands the compiler paths relative to the folder the compile runs in.
std::string WholePath(llvm::StringRef path) {
    llvm::SmallString<256> whole(path);
    llvm::sys::fs::make_absolute(whole);
    llvm::sys::path::remove_dots(whole, true);
    return whole.str().str();
}

// One message of a finding as clang-tidy prints it: the place, the level, the text, then the line and a caret.
void Print(llvm::raw_ostream& out, clang::SourceManager& sources, const clang::tooling::DiagnosticMessage& message,
           const std::string& level, const std::string& suffix) {
    if (message.FilePath.empty()) {
        out << level << ": " << message.Message << suffix << "\n";
        return;
    }
    auto file = sources.getFileManager().getFile(message.FilePath);
    const clang::FileID id = file ? sources.translateFile(*file) : clang::FileID();
    if (id.isInvalid()) {
        out << WholePath(message.FilePath) << ": " << level << ": " << message.Message << suffix << "\n";
        return;
    }
    const clang::SourceLocation at = sources.getComposedLoc(id, message.FileOffset);
    const unsigned line = sources.getSpellingLineNumber(at);
    const unsigned column = sources.getSpellingColumnNumber(at);
    out << WholePath(message.FilePath) << ":" << line << ":" << column << ": " << level << ": " << message.Message
        << suffix << "\n";
    const llvm::StringRef text = sources.getBufferData(id);
    const std::size_t start = message.FileOffset - (column - 1);
    const std::size_t end = text.find('\n', start);
    out << text.slice(start, end == llvm::StringRef::npos ? text.size() : end) << "\n"
        << std::string(column - 1, ' ') << "^\n";
}

// What the checks' consumers refer to, held by a base of ResultWriter so that it outlives them.
struct CheckState {
    std::unique_ptr<ClangTidyContext> context;
    llvm::IntrusiveRefCntPtr<clang::DiagnosticsEngine> engine;  // owns the consumer of findings
};

// The checks' consumers; writes the result once the unit is analysed.
class ResultWriter final : private CheckState, public clang::MultiplexConsumer {
public:
    ResultWriter(CheckState state, std::vector<std::unique_ptr<clang::ASTConsumer>> consumers,
                 ClangTidyDiagnosticConsumer& findings, clang::CompilerInstance& compiler, std::string output,
                 std::string key, std::string root, std::string mainFile)
        : CheckState(std::move(state)),
          MultiplexConsumer(std::move(consumers)),
          findings(findings),
          compiler(compiler),
          output(std::move(output)),
          key(std::move(key)),
          root(std::move(root)),
          mainFile(std::move(mainFile)) {}

    void HandleTranslationUnit(clang::ASTContext& ast) override {
        MultiplexConsumer::HandleTranslationUnit(ast);
        std::string text = "pomvale-tidy-result 1\nkey " + key + "\n";
        const std::string missing =
            ExtraArgsMissing(context->getOptions().ExtraArgs.value_or(std::vector<std::string>()),
                             *compiler.getAnalyzerOpts());
        if (!missing.empty()) {
            text += "unusable " + missing + "\n";
            Write(text);
            return;
        }
        std::string report;
        llvm::raw_string_ostream out(report);
        std::size_t count = 0;
        for (const ClangTidyError& error : findings.take()) {
            // The findings in the source itself and in the files under the checkout, as --header-filter keeps them.
            const std::string path = error.Message.FilePath.empty() ? "" : WholePath(error.Message.FilePath);
            if (!path.empty() && path != mainFile && path.rfind(root + "/", 0) != 0) continue;
            ++count;
            const bool asError = error.DiagLevel == ClangTidyError::Error || error.IsWarningAsError;
            Print(out, compiler.getSourceManager(), error.Message, asError ? "error" : "warning",
                  " [" + error.DiagnosticName + (error.IsWarningAsError ? ",-warnings-as-errors]" : "]"));
            for (const clang::tooling::DiagnosticMessage& note : error.Notes)
                Print(out, compiler.getSourceManager(), note, "note", "");
        }
        out.flush();
        Write(text + "usable " + std::to_string(count) + "\n" + report);
    }

private:
    // Through a file beside the result, renamed over it, so that a stopped compile leaves no half of one.
    void Write(const std::string& text) {
        const std::string partial = output + ".partial";
        std::error_code error;
        {
            llvm::raw_fd_ostream file(partial, error);
            if (!error) file << text;
        }
        if (!error) error = llvm::sys::fs::rename(partial, output);
        if (error) {
            llvm::sys::fs::remove(partial);
            llvm::errs() << "tidy plugin: cannot write " << output << ": " << error.message() << "\n";
        }
    }

    ClangTidyDiagnosticConsumer& findings;
    clang::CompilerInstance& compiler;
    std::string output;
    std::string key;
    std::string root;
    std::string mainFile;
};

class TidyInBuildAction final : public clang::PluginASTAction {
public:
    std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& compiler,
                                                          llvm::StringRef file) override {
        const std::string object = compiler.getFrontendOpts().OutputFile;
        // A precompiled header is no source of ours, and a compile to standard output has no object to sit by.
        if (object.empty() || object == "-" || compiler.getFrontendOpts().ProgramAction == clang::frontend::GeneratePCH)
            return std::make_unique<clang::ASTConsumer>();

        clang::tidy::ClangTidyGlobalOptions global;
        clang::tidy::ClangTidyOptions overrides;
        // Every header's findings reach the result writer, which keeps those under the checkout: ccache hands the
        // compiler relative paths, which a filter of whole paths would pass by.
        overrides.HeaderFilterRegex = ".*";
        overrides.Checks = "pomvale-skip-system-headers";
        CheckState state;
        state.context = std::make_unique<ClangTidyContext>(
            std::make_unique<clang::tidy::FileOptionsProvider>(global, clang::tidy::ClangTidyOptions::getDefaults(),
                                                               overrides));
        auto* findings = new ClangTidyDiagnosticConsumer(*state.context);
        state.engine = llvm::makeIntrusiveRefCnt<clang::DiagnosticsEngine>(new clang::DiagnosticIDs,
                                                                           new clang::DiagnosticOptions, findings);
        state.context->setDiagnosticsEngine(state.engine.get());

        clang::tidy::ClangTidyASTConsumerFactory factory(*state.context);
        std::vector<std::unique_ptr<clang::ASTConsumer>> consumers;
        consumers.push_back(factory.createASTConsumer(compiler, file));
        return std::make_unique<ResultWriter>(std::move(state), std::move(consumers), *findings, compiler,
                                              object + ".tidy", ReadKey(), root, WholePath(file));
    }

    bool ParseArgs(const clang::CompilerInstance& compiler, const std::vector<std::string>& arguments) override {
        for (const std::string& argument : arguments) {
            if (argument.rfind("root=", 0) == 0) {
                root = argument.substr(5);
            } else if (argument.rfind("key=", 0) == 0) {
                keyFile = argument.substr(4);
            } else {
                Refuse(compiler, "unknown argument '" + argument + "'");
                return false;
            }
        }
        if (root.empty() || keyFile.empty()) {
            Refuse(compiler, "needs root=FOLDER and key=FILE");
            return false;
        }
        // Relative to the folder the compile runs in, and without links, as the paths of its findings are.
        llvm::SmallString<256> real;
        if (const std::error_code error = llvm::sys::fs::real_path(root, real)) {
            Refuse(compiler, "no folder " + root + ": " + error.message());
            return false;
        }
        root = real.str().str();
        return true;
    }

    ActionType getActionType() override { return AddAfterMainAction; }

private:
    static void Refuse(const clang::CompilerInstance& compiler, const std::string& why) {
        clang::DiagnosticsEngine& diagnostics = compiler.getDiagnostics();
        diagnostics.Report(diagnostics.getCustomDiagID(clang::DiagnosticsEngine::Error, "tidy plugin: %0")) << why;
    }

    // The key's first line; a missing file gives a key no configuration has, so tidy.py takes none of its results.
    std::string ReadKey() const {
        auto buffer = llvm::MemoryBuffer::getFile(keyFile);
        if (!buffer) return "missing";
        const llvm::StringRef text = (*buffer)->getBuffer();
        const llvm::StringRef line = text.take_until([](char c) { return c == '\n'; }).trim();
        return line.empty() ? "missing" : line.str();
    }

    std::string root;
    std::string keyFile;
};

const clang::FrontendPluginRegistry::Add<TidyInBuildAction> registration(
    "pomvale-tidy", "Runs the checks of .clang-tidy on the compiled unit and writes the findings beside the object.");

}  // namespace
