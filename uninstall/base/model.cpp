/*
 * Guards the derived model's doClose, doOpen and doSave with two flags: open first closes what is
 * held, stays busy until doOpen returns, and only then takes the new path.
 */
#include "uninstall/base/model.h"

#include "uninstall/base/exceptions.h"

void Model::close() {
    if (busy_) throw ModelException(1);
    doClose();
    busy_ = false;
    empty_ = true;
}

void Model::open(const std::string& path) {
    if (busy_) throw ModelException(1);
    doClose();
    busy_ = true;
    doOpen(path);   // when it throws the model stays busy and keeps no path
    busy_ = false;
    path_ = path;
    empty_ = false;
}

void Model::save() {
    if (!busy_) throw ModelException(2);
    doSave(path_);
    busy_ = false;
    empty_ = false;
}

bool Model::saveAs(const std::string& path) {
    doSave(path);
    busy_ = false;
    empty_ = false;
    return false;
}
