#pragma once
// A document-like model: opened on a path, closed, saved. While an opening is under
// way the model is busy and refuses another open or close.
#include <string>

class Model {
public:
    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    virtual ~Model() = default;

    virtual void close();
    virtual void open(const std::string& path);
    virtual void save();
    virtual bool saveAs(const std::string& path);

    bool busy() const { return busy_; }
    bool empty() const { return empty_; }
    const std::string& path() const { return path_; }
    const std::string& title() const { return title_; }

protected:
    virtual void doClose() {}
    virtual void doOpen(const std::string&) {}
    virtual void doSave(const std::string&) {}

    std::string title_;   // filled by the derived model

private:
    bool busy_ = false;
    bool empty_ = true;
    std::string path_;
};
