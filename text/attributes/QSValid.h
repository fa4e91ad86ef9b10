// A value that knows whether it was made from real data: the validity interface and its one-flag implementation.
#pragma once

class QSValidInterface {
public:
    virtual bool IsValid() const = 0;
    virtual ~QSValidInterface() = default;
};

class QSValid : public QSValidInterface {
public:
    explicit QSValid(bool valid = false) : mValid(valid) {}
    QSValid(const QSValid&) = default;
    QSValid& operator=(const QSValid&) = default;
    ~QSValid() override = default;

    bool IsValid() const override { return mValid; }

protected:
    void SetValid(bool valid) { mValid = valid; }

private:
    bool mValid;
};
