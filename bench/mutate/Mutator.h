#pragma once

#include <QByteArray>
#include <random>
#include <vector>

// Mutations of RTF and of data files, every choice drawn from the generator
// handed in, so that a seed gives the same inputs on every machine.
class Mutator
{
public:
    enum class Kind
    {
        Rtf,
        DataFile
    };

    // Larger inputs are cut back to this many bytes.
    static constexpr qsizetype kMaxInput = 1 << 20;

    // splices: inputs of the same kind whose pieces are spliced in.
    Mutator(Kind kind, const std::vector<QByteArray>& splices) : m_kind(kind), m_splices(splices) {}

    // One to a dozen mutations of the input, stacked.
    QByteArray Mutate(QByteArray input, std::mt19937_64& rng) const;

private:
    void MutateOnce(QByteArray& data, std::mt19937_64& rng) const;
    void Flip(QByteArray& data, std::mt19937_64& rng) const;
    void Insert(QByteArray& data, std::mt19937_64& rng) const;
    void Delete(QByteArray& data, std::mt19937_64& rng) const;
    void Splice(QByteArray& data, std::mt19937_64& rng) const;
    void Repeat(QByteArray& data, std::mt19937_64& rng) const;
    void Truncate(QByteArray& data, std::mt19937_64& rng) const;
    // RTF
    void InsertToken(QByteArray& data, std::mt19937_64& rng) const;
    void Braces(QByteArray& data, std::mt19937_64& rng) const;
    void RepeatGroup(QByteArray& data, std::mt19937_64& rng) const;
    void WordParameter(QByteArray& data, std::mt19937_64& rng) const;
    // data files
    void IntField(QByteArray& data, std::mt19937_64& rng) const;
    void DoubleField(QByteArray& data, std::mt19937_64& rng) const;
    void LineEnd(QByteArray& data, std::mt19937_64& rng) const;

    Kind m_kind;
    const std::vector<QByteArray>& m_splices;
};
