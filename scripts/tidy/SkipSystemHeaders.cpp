// A clang-tidy-16 module with one check, pomvale-skip-system-headers, that reports nothing: it narrows what
// every other check walks to the top-level declarations outside system headers. clang-tidy-16 walks the whole
// translation unit, so each source of ours paid for matching every check against the standard library and
// GoogleTest once more; those findings were dropped anyway (they fall outside --header-filter). Our own
// headers are still walked whole, and the analyzer still follows calls into system code on the paths of ours.
// scripts/tidy.sh builds it and tidy.py loads it (--load) and turns the check on.
#include <vector>

#include <clang-tidy/ClangTidyCheck.h>
#include <clang-tidy/ClangTidyModule.h>
#include <clang-tidy/ClangTidyModuleRegistry.h>
#include <clang/AST/ASTContext.h>
#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/Basic/SourceManager.h>

namespace {

using clang::ast_matchers::MatchFinder;

class SkipSystemHeadersCheck : public clang::tidy::ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

  // The unit itself is matched before its children are walked, and the walk reads the scope only then.
    void registerMatchers(MatchFinder* finder) override {
        finder->addMatcher(clang::ast_matchers::translationUnitDecl(), this);
    }

    void check(const MatchFinder::MatchResult& result) override {
        clang::ASTContext& context = *result.Context;
        const clang::SourceManager& sources = context.getSourceManager();
        std::vector<clang::Decl*> own;
        for (clang::Decl* decl : context.getTranslationUnitDecl()->decls()) {
            if (!sources.isInSystemHeader(sources.getExpansionLoc(decl->getBeginLoc()))) own.push_back(decl);
        }
        context.setTraversalScope(own);
    }
};

class SkipSystemHeadersModule : public clang::tidy::ClangTidyModule {
public:
    void addCheckFactories(clang::tidy::ClangTidyCheckFactories& factories) override {
        factories.registerCheck<SkipSystemHeadersCheck>("pomvale-skip-system-headers");
    }
};

const clang::tidy::ClangTidyModuleRegistry::Add<SkipSystemHeadersModule> registration(
    "pomvale-module", "Narrows the checks to declarations outside system headers.");

}  // namespace
