#pragma once
// Walks a folder tree: a derived walker says what to do with each folder and entry.
// The walk never changes the process's current folder (other threads rely on it) and never
// follows a link: a link is reported as an entry and not entered, so the walk stays inside
// the tree and ends.
#include <string>

class DirWalker {
public:
    DirWalker() = default;
    DirWalker(const DirWalker&) = delete;
    DirWalker& operator=(const DirWalker&) = delete;
    virtual ~DirWalker() = default;

    // Visits the start folder: reports the folder itself, then every entry in it but "."
    // and ".." (in the order of their names): files always, sub-folders only when not
    // recursing; when recursing, visits every sub-folder in turn. False when the start
    // folder cannot be read.
    bool walk(const std::string& start, bool recurse);

    // The level of the folder being visited: 1 for the start folder, 0 outside a walk.
    int depth() const { return depth_; }
    const std::string& start() const { return start_; }

protected:
    // One folder or entry, by its path relative to the start folder ("" for the start
    // folder itself). A link is no folder.
    virtual void entry(const std::string& relative, bool folder) = 0;

private:
    void visit(const std::string& relative, bool recurse);
    std::string full(const std::string& relative) const;

    std::string start_;
    int depth_ = 0;
};
