#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A fixed-capacity circular buffer of the most recent values: when it is full, a new value overwrites
// the oldest. Index 0 is the oldest value held, Count() - 1 the newest.
template <class T>
class RingBuffer {
public:
    using const_reference = typename std::vector<T>::const_reference;

    // Throws std::invalid_argument("Invalid capacity!") for a capacity below 1.
    explicit RingBuffer(int _capacity) : buffer(CheckedCapacity(_capacity)) {}

    int Capacity() const { return static_cast<int>(buffer.size()); }
    int Count() const { return count; }

    void Enqueue(T item) {
        buffer[tail] = std::move(item);
        tail = (tail + 1) % Capacity();
        if (count < Capacity()) ++count;
    }

    // The removals throw std::invalid_argument("Buffer is empty!") on an empty buffer.
    T Dequeue() {
        RequireItems();
        T oldest = std::move(buffer[Slot(0)]);
        --count;
        return oldest;
    }
    T DequeueTail() {
        RequireItems();
        StepTailBack();
        --count;
        return std::move(buffer[tail]);
    }
    // The newest value; the buffer is empty afterwards and the next Enqueue reuses that value's slot.
    T DequeueTailAndClear() {
        RequireItems();
        StepTailBack();
        count = 0;
        return std::move(buffer[tail]);
    }

    // Throws std::out_of_range outside 0 .. Count() - 1.
    const_reference operator[](int index) const {
        if (index < 0 || index >= count)
            throw std::out_of_range("ring buffer index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(count - 1));
        return buffer[Slot(index)];
    }

    void Clear() {
        tail = 0;
        count = 0;
        std::fill(buffer.begin(), buffer.end(), T());
    }

    // Oldest first.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const_reference;

        Iterator() = default;
        Iterator(const RingBuffer* owner, int index) : owner_(owner), index_(index) {}
        reference operator*() const { return (*owner_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& o) const { return owner_ == o.owner_ && index_ == o.index_; }

    private:
        const RingBuffer* owner_ = nullptr;
        int index_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count}; }

private:
    static std::size_t CheckedCapacity(int capacity) {
        if (capacity <= 0) throw std::invalid_argument("Invalid capacity!");
        return static_cast<std::size_t>(capacity);
    }
    void RequireItems() const {
        if (count == 0) throw std::invalid_argument("Buffer is empty!");
    }
    void StepTailBack() { tail = (tail == 0 ? Capacity() : tail) - 1; }
    std::size_t Slot(int index) const {
        return static_cast<std::size_t>((tail - count + index + Capacity()) % Capacity());
    }

    std::vector<T> buffer;
    int tail = 0;  // slot the next value is written to
    int count = 0;
};
